/*
 * The test's side of a phone, whose game runs in a process of its own. `Invoke` sends a function
 * and its arguments over a socket, and `AwaitReply` handles what the phone sends in between until
 * the result comes. `Launch` starts the process and sets the game up, and `Kill` or `Close` ends
 * it. The log, the options and the network's state are kept here, so they outlast a restart, while
 * what was set only inside the process is gone with it.
 */
#include "support/phone.h"

#include <gtest/gtest.h>

#include "platform/core/log_hearing.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "platform/render/screen.h"
#include "platform/rooms/client.h"
#include "platform/scene/scene.h"
#include "support/in_phone.h"
#include "support/phone_process.h"
#include "support/world.h"

namespace lumen::test {
namespace {

constexpr std::size_t kReportedLogLines = 25;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

Phone::Phone(World& world, PhoneOptions options, std::filesystem::path dataFolder)
    : world_(world), options_(std::move(options)), dataFolder_(std::move(dataFolder)) {}

// Defined here because the owning pointer needs `PhoneProcess` to be a complete type.
Phone::~Phone() = default;

Json Phone::Invoke(RemoteFunction function, Json arguments) {
  if (!process_) throw std::runtime_error(Name() + " is not running");
  // The function travels as an offset into the program's code, because an address would mean
  // nothing in a process that has the code loaded elsewhere.
  SendMessage(process_->Socket(),
              Json::array({CodeOffset(reinterpret_cast<void (*)()>(function)), std::move(arguments)}));
  Json reply = AwaitReply();

  // Traffic, the wish to quit and failed checks are taken from the reply before a throw is raised,
  // so a call that threw still delivers them.
  const Json& traffic = reply.at("traffic");
  traffic_ = {traffic.at(0), traffic.at(1), traffic.at(2), traffic.at(3)};
  isQuitting_ = reply.contains("quitting");
  for (const Json& failure : reply.value("failures", Json::array())) {
    // Replayed at the file and line where the check failed inside the phone, since that process
    // has no part in the test's own result.
    ADD_FAILURE_AT(failure.at(0).get<std::string>().c_str(), failure.at(1).get<int>())
        << "In " << Name() << ": " << failure.at(2).get<std::string>();
  }
  if (reply.contains("thrown")) Fail("threw: " + reply.at("thrown").get<std::string>());
  return std::move(reply.at("result"));
}

Json Phone::AwaitReply() {
  while (std::optional<Json> message = ReceiveMessage(process_->Socket())) {
    // The phone is blocked until the services have answered. Without this, it and the test would
    // wait for each other.
    if (message->contains("serve")) {
      world_.ServeWhileAPhoneWaits();
    } else if (message->contains("log")) {
      // The line gets the world's time at its arrival here, which the later searches by time rely
      // on.
      log_.push_back({message->at("level").get<LogLevel>(), message->at("log"), world_.Elapsed()});
    } else {
      return std::move(*message);
    }
  }
  // The socket has closed without a reply. `process_` is emptied before `Fail` throws, so that
  // later calls find the phone not running.
  Fail("died: " + std::exchange(process_, nullptr)->Finish().value_or("it exited"));
}

void Phone::Await(const std::function<bool()>& condition, Seconds patience, const std::string& what) {
  if (!world_.Eventually(condition, patience))
    Fail(fmt::format("waited {} s in vain for {}", patience.count(), what));
}

void Phone::Fail(const std::string& reason) {
  throw std::runtime_error(fmt::format("{} {}", Name(), reason));
}

std::string Phone::Report() {
  std::string report = fmt::format("---- {} at {:.2f} s\n", Name(), world_.Elapsed().count());
  if (IsRunning()) report += fmt::format("On screen: {}\n", Join(Texts(), " | "));
  // The smaller of the two sizes keeps the unsigned subtraction from wrapping: 100 lines start at
  // 75, and 10 lines start at 0.
  for (std::size_t i = log_.size() - std::min(log_.size(), kReportedLogLines); i < log_.size(); ++i) {
    report += fmt::format("{:8.2f}  {:.300}\n", log_[i].time.count(), log_[i].text);
  }
  return report;
}

void Phone::ExpectError(std::string text) {
  AllowError(text);
  expectedErrors_.push_back(std::move(text));
}

int Phone::CountLogLines(std::string_view text) const {
  return static_cast<int>(
      std::ranges::count_if(log_, [&](const LogLine& line) { return Contains(line.text, text); }));
}

// Lines are kept in the order they arrived, so the first match is the earliest. One logged exactly
// at `since` counts.
std::optional<Seconds> Phone::FirstLogged(const std::vector<std::string>& texts, Seconds since) const {
  for (const LogLine& line : log_) {
    if (line.time < since) continue;
    if (std::ranges::any_of(texts, [&](const std::string& text) { return Contains(line.text, text); }))
      return line.time;
  }
  return std::nullopt;
}

// The list is taken by value because it grows below. One error may satisfy several expected texts.
void Phone::CheckLog(std::vector<std::string> alsoAllowed) const {
  alsoAllowed.insert(alsoAllowed.end(), allowedErrors_.begin(), allowedErrors_.end());
  std::set<std::string> missing(expectedErrors_.begin(), expectedErrors_.end());
  for (const LogLine& line : log_) {
    if (line.level < LogLevel::error) continue;
    const auto isInLine = [&](const std::string& text) { return Contains(line.text, text); };
    // Has to come before the check for allowed texts, which would skip the line: `ExpectError`
    // allows its text as well.
    std::erase_if(missing, isInLine);
    if (std::ranges::any_of(alsoAllowed, isInLine)) continue;
    ADD_FAILURE() << fmt::format("{} logged at {:.2f} s: {}", Name(), line.time.count(), line.text);
    // An error that comes every frame is reported once.
    alsoAllowed.push_back(line.text);
  }
  for (const std::string& text : missing) ADD_FAILURE() << Name() << " logged no error with: " << text;
}

// The rate must not be zero. At 50 frames a second the next one is due 20 ms after the last,
// unless a stall ends later.
std::chrono::nanoseconds Phone::NextFrameAt(int frameRate) const {
  return std::max(lastFrameAt_ + std::chrono::nanoseconds(1s) / frameRate, stalledUntil_);
}

// Counted from the last frame, not from now. The frame after the stall then gets the whole gap as
// its length.
void Phone::Stall(Seconds duration) {
  stalledUntil_ = lastFrameAt_ + std::chrono::round<std::chrono::nanoseconds>(duration);
}

void Phone::RunFrame() {
  // The game is told the world's time since its previous frame, and the same step moves the mark
  // on.
  const Seconds length = world_.now_.load() - std::exchange(lastFrameAt_, world_.now_.load());
  ++frames_;
  Run([](double seconds) { in_phone::RunFrame(seconds); }, length.count());
  // The flag came with the reply to the call above, so the process is ended only after the frame
  // is done.
  if (isQuitting_) Close();
}

void Phone::RunFrames(int count) {
  // Steps the whole world, so the other phones run on too. It counts this phone's own frames and
  // stops early if the game quits.
  for (const std::int64_t last = frames_ + count; IsRunning() && frames_ < last;) world_.Step();
}

// `options_.seed` must hold a value by now. The number of the launch goes into the upper 32 bits:
// seed 7 gives 7 at first and 7 + 4294967296 at the second launch.
void Phone::Launch() {
  if (process_) Fail("is already running");
  process_ = std::make_unique<PhoneProcess>();
  // Otherwise the time before the launch would count as one long first frame.
  lastFrameAt_ = world_.now_;
  // Each launch draws other numbers than the one before, as it would on a real phone.
  const std::uint64_t seed = *options_.seed + (static_cast<std::uint64_t>(launches_++) << 32);
  if (options_.keepsWholeLog) Run([] { SetLogHeardWhole(true); });
  const std::string server =
      options_.lineAddress.empty() ? world_.ServerUrl() : fmt::format("http://{}/", options_.lineAddress);
  Run([](auto... settings) { in_phone::OpenGame(settings...); }, dataFolder_.string(), server, world_.Date(),
      seed);
  if (!options_.lineAddress.empty()) Run([] { in_phone::SetSettling(false); });
  Run([](int width, int height) { Screen::SetSize(width, height); }, options_.width, options_.height);
  // A new process knows nothing of an outage or delay set earlier, so a phone that was cut off
  // before a restart stays cut off.
  ApplyNetwork();
  // Runs inside the phone, once the game exists and before any scene is loaded.
  if (options_.prepare) {
    Run([](std::ptrdiff_t prepare) { CodeAt(prepare)(); }, CodeOffset(options_.prepare));
  }
  if (!options_.scene.empty()) {
    Run([](const std::string& scene) { Scene::LoadNow(scene); }, options_.scene);
  }
}

// `CloseGame` is not called, so the game gets no chance to tidy up or save, as when a system ends
// an app.
void Phone::Kill() { process_.reset(); }

// Does nothing for a phone that is not running. The game is destroyed inside the process first,
// and then the way the process ended is checked.
void Phone::Close() {
  if (!process_) return;
  Run([] { in_phone::CloseGame(); });
  if (const auto problem = std::exchange(process_, nullptr)->Finish())
    Fail("did not end cleanly: " + *problem);
}

void Phone::Restart() {
  Kill();
  Launch();
}

void Phone::Resize(int width, int height) {
  // Stored as well, so that the next launch keeps the new size.
  options_.width = width;
  options_.height = height;
  Run([](int newWidth, int newHeight) { Screen::SetSize(newWidth, newHeight); }, width, height);
  RunFrames(2);
}

void Phone::Minimize() {
  Run([] { Application::SetFocused(false); });
  RunFrames(1);
}

void Phone::Restore() {
  Run([] { Application::SetFocused(true); });
  RunFrames(1);
}

std::vector<std::string> Phone::OpenedUrls() {
  return Run([] { return in_phone::OpenedUrls(); });
}

std::vector<std::string> Phone::DeviceJournal() {
  return Run([] { return DeviceServices::Get().journal; });
}

void Phone::ApplyNetwork() {
  // Nothing is lost here: the fields keep the state and `Launch` applies it.
  if (!IsRunning()) return;
  Run([](bool isCutOff, double delay) { in_phone::SetNetwork(isCutOff, delay); }, isCutOff_, delay_.count());
}

void Phone::CutOff() {
  isCutOff_ = true;
  ApplyNetwork();
}

void Phone::Reconnect() {
  isCutOff_ = false;
  ApplyNetwork();
}

void Phone::CutOff(Seconds duration) {
  CutOff();
  // The world runs on meanwhile, so the other phones go on playing during the outage.
  world_.RunFor(duration);
  Reconnect();
}

void Phone::SeverRoomConnection() {
  // The network's conditions stay as they are, so unlike after `CutOff` nothing has to be
  // restored.
  Run([] { rooms::Client::Main().Sever(); });
}

void Phone::SetNetworkDelay(Seconds delay) {
  delay_ = delay;
  ApplyNetwork();
}

void Phone::FailRequests(const std::string& urlPart, HttpFault fault, int count) {
  // The fault is sent as its kind and delay and put together again on the other side. The rule
  // lives in the phone's process, so it needs a running phone and is gone after a restart.
  Run(
      [](const std::string& part, HttpFault::Kind kind, double delay, int times) {
        in_phone::AddFault(part, {kind, delay}, times);
      },
      urlPart, fault.kind, fault.replyDelay, count);
}

void Phone::StopFailingRequests() {
  Run([] { in_phone::ClearFaults(); });
}

std::vector<std::string> Phone::Requests(const std::string& urlPart) {
  // Holds what was sent since the last launch, without the polls for pushes.
  std::vector<std::string> urls = Run([] { return in_phone::SentRequests(); });
  std::erase_if(urls, [&](const std::string& url) { return !Contains(url, urlPart); });
  return urls;
}

}  // namespace lumen::test
