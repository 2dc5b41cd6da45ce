// What a player does to a phone's screen, and sees on it.

#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/widgets/text_input.h"
#include "support/phone.h"
#include "support/screen_probe.h"
#include "support/world.h"

namespace lumen::test {
namespace {

// Long enough for a physics step to see the finger, at any frame rate.
constexpr Seconds kTouchTime = 0.04s;
constexpr Seconds kRestTime = 0.25s;
// Movement between two looks, in pixels, below which a target counts as resting.
constexpr float kStillPixels = 0.5f;

Reach ReachOf(Phone& phone, const Target& target) {
  return phone.Run([](const Target& sought) { return FindReach(sought); }, target);
}

// False on the first look, when there is no earlier point to compare with.
bool IsStill(const std::optional<Vector2>& before, const Vector2& now) {
  return before && std::hypot(now.x - before->x, now.y - before->y) < kStillPixels;
}

// Both questions are asked in one call, so they are answered for the same frame.
bool Notices(Phone& phone, const std::string& textOrName) {
  return phone.Run([](const std::string& what) { return IsTextVisible(what) || IsNameShown(what); },
                   textOrName);
}

}  // namespace

// Looks again and again until two looks in a row find the target reachable at nearly the same
// point. Between looks it drags if the target needs scrolling, and runs two frames so that
// movement can show.
Vector2 Phone::Locate(const Target& target, Seconds patience) {
  std::optional<Vector2> previous;
  for (const Seconds deadline = world_.Elapsed() + patience;;) {
    const Reach reach = ReachOf(*this, target);
    if (reach.point && IsStill(previous, *reach.point)) return *reach.point;
    // Checked after the look, so even a patience of zero gives the target one chance.
    if (world_.Elapsed() >= deadline) {
      // Something that never rests, such as a bobbing button, is taken where it is.
      if (reach.point) return *reach.point;
      Fail(fmt::format("cannot reach \"{}\": {}", target.what, reach.obstacle));
    }
    // After a look that found no reachable point this is empty, so stillness has to be shown
    // afresh.
    previous = reach.point;
    // The drag runs the world as well, so its simulated time counts against the patience.
    if (!reach.scrollDrag.empty()) DragAt(reach.scrollDrag[0], reach.scrollDrag[1], 0.1s);
    RunFrames(2);
  }
}

// Runs at least one frame, then goes on until the game has taken all the input fed to it. The
// input may make the game quit, so the phone is asked only while it is running.
void Phone::AwaitInput() {
  do {
    RunFrames(1);
  } while (IsRunning() && Run([] { return Input::HasPendingEvents(); }));
}

void Phone::Press(Vector2 point) {
  // The button event carries no position, so the pointer has to be at the point before it goes
  // down.
  MoveTo(point);
  Run([] { Input::FeedPointerButton(true); });
  AwaitInput();
  world_.RunFor(kTouchTime);
}

void Phone::MoveTo(Vector2 point, Seconds duration) {
  // The finger's recorded position becomes the destination at once; the old one is where the path
  // starts.
  const Vector2 from = std::exchange(finger_, point);
  // One step for each frame of the duration: 0.5 s at 60 frames a second gives 30 steps. A
  // duration of zero still gives one step, which jumps straight to the point.
  const int steps = std::max(1, static_cast<int>(duration.count() * options_.frameRate));
  for (int step = 1; step <= steps; ++step) {
    // The last step uses the point itself, so rounding cannot leave the finger beside it.
    const Vector2 next = step == steps ? point : from + (point - from) * (static_cast<float>(step) / steps);
    Run([](Vector2 position) { Input::FeedPointerMove(position); }, next);
    AwaitInput();
  }
}

void Phone::Release() {
  // What happened since the press may have ended the game, and then there is no process to tell.
  if (IsRunning()) Run([] { Input::FeedPointerButton(false); });
  AwaitInput();
  world_.RunFor(kTouchTime);
}

void Phone::Tap(const Target& target, Seconds patience) { TapAt(Locate(target, patience)); }

void Phone::TapAt(Vector2 point) {
  Press(point);
  Release();
}

void Phone::Drag(const Target& target, Vector2 by, Seconds duration) {
  const Vector2 from = Locate(target);
  DragAt(from, from + by, duration);
}

void Phone::DragAt(Vector2 from, Vector2 to, Seconds duration) {
  Press(from);
  MoveTo(to, duration);
  // Comes before the release, so that the game sees the finger at rest and not the speed of the
  // drag.
  world_.RunFor(kRestTime);
  Release();
}

void Phone::Wheel(const Target& target, float notches) {
  // The wheel event holds only the turn, so the pointer's place decides what it acts on.
  MoveTo(Locate(target));
  Run([](float turn) { Input::FeedWheel({0, turn}); }, notches);
  AwaitInput();
}

void Phone::Type(const std::string& text) {
  Run([](const std::string& typed) { Input::FeedText(typed); }, text);
  AwaitInput();
}

void Phone::Fill(const Target& input, const std::string& text) {
  Tap(input);
  // Counts decoded characters, not bytes, as each takes one backspace: two Persian letters are
  // four bytes in UTF-8 but need two presses. Without a focused input the exception comes out in
  // the test.
  const std::size_t length = Run([] {
    for (const TextInput* field : Scene::FindAll<TextInput>()) {
      if (field->IsFocused()) return DecodeUtf8(field->Value()).size();
    }
    throw std::runtime_error("no text input has the keyboard");
  });
  for (std::size_t i = 0; i < length; ++i) PressKey(Key::backspace);
  Type(text);
}

void Phone::PressKey(Key key) {
  // Down and up are fed separately with at least one frame after each, so the game sees the key
  // held. The press alone may make it quit, hence the check before each half.
  for (const bool down : {true, false}) {
    if (IsRunning()) Run([](Key which, bool isDown) { Input::FeedKey(which, isDown); }, key, down);
    AwaitInput();
  }
}

bool Phone::Sees(const std::string& text) {
  return Run([](const std::string& sought) { return IsTextVisible(sought); }, text);
}

int Phone::Count(const Target& target) {
  return Run([](const Target& sought) { return static_cast<int>(FindMatches(sought).size()); }, target);
}

// A single look, without waiting or scrolling: a target that must first be scrolled to gives
// false.
bool Phone::CanTap(const Target& target) { return ReachOf(*this, target).point.has_value(); }

std::vector<std::string> Phone::Texts() {
  return Run([] { return VisibleTexts(); });
}

std::vector<std::string> Phone::TextsIn(const Target& target) {
  // Tells a missing target, which fails, from one that is shown but holds no text, which gives an
  // empty list.
  if (!Shows(target)) Fail(fmt::format("does not show \"{}\"", target.what));
  return Run([](const Target& frame) { return VisibleTexts(frame); }, target);
}

std::string Phone::TextOf(const Target& target) { return Join(TextsIn(target), " "); }

void Phone::WaitFor(const std::string& textOrName, Seconds patience) {
  Await([&] { return Notices(*this, textOrName); }, patience, fmt::format("\"{}\"", textOrName));
}

void Phone::WaitUntilGone(const std::string& textOrName, Seconds patience) {
  Await([&] { return !Notices(*this, textOrName); }, patience, fmt::format("\"{}\" to go", textOrName));
}

namespace {

std::filesystem::path ScreensFile(const std::string& name, const std::string& extension) {
  const std::filesystem::path buildFolder = Assets::Path("screens").parent_path().parent_path();
  const std::filesystem::path file = buildFolder / "screens" / (name + extension);
  // The name may hold folders: "wallet/after_restart" needs "wallet" to exist before the file can
  // be written.
  std::filesystem::create_directories(file.parent_path());
  return file;
}

}  // namespace

std::filesystem::path Phone::Photograph(const std::string& name) {
  const std::filesystem::path file = ScreensFile(name, ".png");
  // The phone's process has the screen, so it also writes the file; only the success comes back.
  const bool saved =
      Run([](const std::string& path) { return Screen::Capture().SavePng(path); }, file.string());
  if (!saved) Fail("could not save " + file.string());
  return file;
}

}  // namespace lumen::test

namespace lumen::test {

std::filesystem::path Phone::SaveLog(const std::string& name) const {
  const std::filesystem::path file = ScreensFile(name, ".log");
  std::ofstream out(file);
  for (const LogLine& line : log_) {
    // The level's number picks its letter, so the letters must keep the order of LogLevel. A time
    // of 1.5 s is written as "1.500", padded to nine columns.
    out << fmt::format("{:9.3f} {} {}\n", line.time.count(), "IWEX"[static_cast<int>(line.level)], line.text);
  }
  return file;
}

}  // namespace lumen::test
