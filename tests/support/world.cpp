/*
 * Drives the phones and the services on one simulated clock. Running for a time or until a
 * condition comes down to `Step`, which moves the clock to the nearest due frame, settles the room
 * traffic and runs the phones that are due. Settling alternates between pumping the room service
 * and polling the phones' clients until nothing is under way. The services can be stopped and
 * rebuilt on the same address, ports and data folder in between.
 */
#include "support/world.h"

#include <unistd.h>

#include <thread>

#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "server/local_services.h"

namespace lumen::test {
namespace {

using std::chrono::nanoseconds;

constexpr int kFastForwardFrameRate = 4;
// How the services' time moves while no phone runs.
constexpr nanoseconds kIdleStep = 250ms;
// On the wall clock; only a fault in the room transport takes this long.
constexpr std::chrono::seconds kSettlePatience(60);

// A loopback address for this process alone. While the services are stopped, no test running beside this one
// can take their ports, or be mistaken for them.
std::string OwnLoopbackAddress() {
  const int id = getpid();
  return fmt::format("127.{}.{}.{}", 1 + (id >> 16), (id >> 8) & 0xFF, id & 0xFF);
}

nanoseconds InNanoseconds(Seconds duration) { return std::chrono::round<nanoseconds>(duration); }

}  // namespace

World::World() : address_(OwnLoopbackAddress()) { StartServices(); }

// Defined here because the header only declares `LocalServices`, and destroying the `unique_ptr`
// needs the whole type.
World::~World() = default;

Phone& World::StartPhone(PhoneOptions options) {
  const std::size_t number = phones_.size() + 1;
  if (options.name.empty()) options.name = fmt::format("phone{}", number);
  if (!options.seed) options.seed = number;
  // A deque keeps references to its elements valid when more are added at the end, so the returned
  // phone stays usable after later calls.
  Phone& phone =
      phones_.emplace_back(*this, std::move(options), folder_.Path() / fmt::format("phone{}", number));
  phone.Launch();
  return phone;
}

std::vector<Phone*> World::RunningPhones() {
  std::vector<Phone*> running;
  for (Phone& phone : phones_) {
    if (phone.IsRunning()) running.push_back(&phone);
  }
  return running;
}

void World::Step(nanoseconds limit) {
  const auto dueAt = [&](const Phone* phone) {
    return phone->NextFrameAt(frameRateOfAll_.value_or(phone->options_.frameRate));
  };
  const std::vector<Phone*> phones = RunningPhones();
  // Without phones no frame bounds the step, so the clock goes on by at most 250 ms: a second
  // takes four steps.
  nanoseconds next = phones.empty() ? std::min(limit, now_.load() + kIdleStep) : limit;
  for (const Phone* phone : phones) next = std::min(next, dueAt(phone));
  // A frame may have been due before now; the clock must not run backwards for it.
  now_ = std::max(next, now_.load());
  if (pace_) std::this_thread::sleep_until(pace_->wallStart + (now_.load() - pace_->simulatedStart));

  SettleRooms();
  for (Phone* phone : phones) {
    if (dueAt(phone) > now_.load()) continue;
    phone->RunFrame();
    // After each phone, so that the room server always hears two phones in the same order.
    if (!HaveRoomsSettled()) SettleRooms();
  }
}

// Phones behind a line are not compared one by one; the service is only told that there are some.
// While the services are stopped, traffic counts as settled once no phone is opening a connection
// or still holds a client port.
bool World::HaveRoomsSettled() {
  std::vector<rooms::Traffic> traffic;
  std::vector<rooms::Traffic> sendingAhead;
  bool isAnyOnALine = false;
  for (const Phone* phone : RunningPhones()) {
    const bool isOnALine = !phone->options_.lineAddress.empty();
    isAnyOnALine = isAnyOnALine || isOnALine;
    if (!isOnALine) (phone->sendsAhead_ ? sendingAhead : traffic).push_back(phone->traffic_);
  }
  if (services_) return services_->Rooms().HasSettledWith(traffic, sendingAhead, isAnyOnALine);
  traffic.insert(traffic.end(), sendingAhead.begin(), sendingAhead.end());
  return std::ranges::none_of(
      traffic, [](const rooms::Traffic& each) { return each.isOpening || each.clientPort != 0; });
}

void World::SettleRooms() {
  // Measured on the wall clock, since the simulated clock stands still in this loop and could
  // never run out.
  const auto giveUpAt = std::chrono::steady_clock::now() + kSettlePatience;
  while (true) {
    if (services_) services_->Rooms().Pump();
    if (HaveRoomsSettled()) return;
    if (std::chrono::steady_clock::now() > giveUpAt)
      throw std::runtime_error("The room traffic does not settle");
    for (Phone* phone : RunningPhones()) phone->Run([] { rooms::Client::Main().Poll(); });
  }
}

void World::ServeWhileAPhoneWaits() {
  if (services_) services_->Rooms().Pump();
}

void World::KeepWallClockPace() { pace_ = Pace{std::chrono::steady_clock::now(), now_.load()}; }

void World::RunFor(Seconds duration) {
  // The end is also the limit of each step, so the clock stops exactly there even when the next
  // frame is due later.
  for (const nanoseconds end = now_.load() + InNanoseconds(duration); now_.load() < end;) Step(end);
}

bool World::Eventually(const std::function<bool()>& condition, Seconds patience) {
  // The condition is tested before the first step and once more when the time is up, so one that
  // already holds costs no frame.
  for (const nanoseconds end = now_.load() + InNanoseconds(patience); !condition(); Step(end)) {
    if (now_.load() >= end) return false;
  }
  return true;
}

void World::RunUntil(const std::function<bool()>& condition, Seconds patience, std::source_location caller) {
  if (Eventually(condition, patience)) return;
  throw std::runtime_error(
      fmt::format("{}:{}: still false after {} s", caller.file_name(), caller.line(), patience.count()));
}

void World::FastForward(Seconds duration) {
  frameRateOfAll_ = kFastForwardFrameRate;
  RunFor(duration);
  frameRateOfAll_.reset();
}

void World::SkipAhead(Seconds duration) {
  // The backend reads this through `Date`, while running phones have their own date moved below.
  // `Elapsed` leaves it out, so the rooms' clock does not jump.
  skippedSeconds_ += duration.count();
  for (Phone* phone : RunningPhones()) {
    phone->Run([](double seconds) { Time::SimulateDate(Time::UnixNow() + seconds); }, duration.count());
  }
}

void World::StopServices() { services_.reset(); }

void World::StartServices() {
  // The old services must be gone before new ones are made, or they would still hold the ports.
  // The ports are 0 at the first start; those read back afterwards are asked for again, which
  // keeps `ServerUrl` the same.
  services_.reset();
  services_ = std::make_unique<server::LocalServices>(server::LocalServices::Options{
      .address = address_,
      .port = port_,
      .roomsPort = roomsPort_,
      .dataFolder = ServicesFolder(),
      .unixNow = [this] { return static_cast<std::int64_t>(Date()); },
      .roomsClock = [this] { return Elapsed().count(); },
  });
  port_ = services_->Port();
  roomsPort_ = services_->Rooms().Port();
}

server::LocalServices& World::Services() {
  if (!services_) throw std::logic_error("The services are stopped");
  return *services_;
}

std::string World::ServerUrl() const { return fmt::format("http://{}:{}/", address_, port_); }

void World::CheckLogs() const {
  for (const Phone& phone : phones_) phone.CheckLog(allowedErrors_);
}

void World::ReportPhones(const std::string& testName) {
  for (Phone& phone : phones_) {
    fmt::print("{}", phone.Report());
    fmt::print("Log: {}\n", phone.SaveLog(fmt::format("failed/{}-{}", testName, phone.Name())).string());
    if (!phone.IsRunning()) continue;
    fmt::print("Picture: {}\n",
               phone.Photograph(fmt::format("failed/{}-{}", testName, phone.Name())).string());
  }
}

void World::ClosePhones() {
  for (Phone& phone : phones_) phone.Close();
}

}  // namespace lumen::test
