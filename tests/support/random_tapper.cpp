/*
 * Plays at random through a phone: each gesture is drawn by weight, aimed with a fresh look at the
 * hit areas on screen, and performed as touches. The look runs inside the phone and brings back
 * paths and points, so the choices are made out here on plain values. All draws come from one
 * seeded generator, so an added or reordered draw changes every gesture after it. Tap counts steer
 * random taps towards neglected controls, while the search for the way out keeps counts of its
 * own.
 */
#include "support/random_tapper.h"

#include <algorithm>
#include <cstdlib>

#include "platform/widgets/hit_area.h"
#include "platform/widgets/widget_root.h"
#include "support/world.h"

namespace lumen::test {
namespace {

// The values index kShares, so both lists must change together. The shares add up to 100 and can
// be read as per cent.
enum Gesture { tapControl, tapAnywhere, drag, back, type, pause };
// Each gesture's share, in that order.
constexpr std::initializer_list<double> kShares = {68, 6, 12, 5, 2, 7};

constexpr const char* kTexts[] = {
    "a", "1001", "1002", " ", "-1", "{0}%s[b]", "\"'\\", "سلام", "99999999999999999999"};

// Tried first on the way out, as a player would.
constexpr std::string_view kExitNames[] = {"/Leave", "/Close", "/Back", "/Ok", "/Cancel", "/MenuButton"};
// An ordinary control not yet tried ranks level with an exit tapped three times.
constexpr int kHeadStartOfExits = 3;
constexpr int kMostTriesToLeave = 300;
constexpr Seconds kTimeToReact = 0.3s;
constexpr Seconds kTimeForPrompts = 1.5s;

bool LooksLikeExit(const std::string& path) {
  return std::ranges::any_of(kExitNames, [&](std::string_view name) { return path.find(name) != path.npos; });
}

}  // namespace

std::vector<RandomTapper::Control> RandomTapper::LiveControls() {
  return phone_.Run([] {
    std::vector<Control> controls;
    for (const auto& [area, rect] : Widgets::VisibleHitAreas()) {
      const bool reacts =
          area->object().Get<PointerListener>() || !area->onClick.IsEmpty() || !area->onPress.IsEmpty();
      if (!reacts) continue;
      // The middle of a backdrop is under its popup.
      for (const Vector2 point : {rect.Center(), rect.Center() - rect.Size() * 0.45f}) {
        // A control whose two points are both covered is left out. For a 100 by 40 area centred on
        // (200, 100), the second point is (155, 82).
        if (Widgets::HitTest(point) != area) continue;
        controls.emplace_back(area->object().Path(), point);
        break;
      }
    }
    return controls;
  });
}

Vector2 RandomTapper::SomePoint() {
  const Vector2 screen = phone_.Run([] { return Widgets::CanvasSize() * Widgets::PixelsPerUnit(); });
  std::uniform_real_distribution<float> share(0, 1);
  // Braces evaluate from left to right, so x is drawn before y and a seed keeps its meaning.
  return {screen.x * share(random_), screen.y * share(random_)};
}

void RandomTapper::Note(const std::string& gesture) const {
  static const bool isVerbose = std::getenv("LUMEN_VERBOSE") != nullptr;
  if (isVerbose) fmt::print(stderr, "{:8.2f}  {}: {}\n", world_.Elapsed().count(), phone_.Name(), gesture);
}

void RandomTapper::Tap(const Control& control) {
  Note("tap " + control.first);
  ++taps_[control.first];
  phone_.TapAt(control.second);
}

void RandomTapper::TapSomeControl() {
  const std::vector<Control> controls = LiveControls();
  // This must come first: with no weights the distribution yields 0, which would index an empty
  // list.
  if (controls.empty()) return phone_.TapAt(SomePoint());
  std::vector<double> weights;
  // An untapped control weighs 1 and one tapped three times 0.25. The lookup also adds unseen
  // paths with a count of zero, so Taps() lists controls that were offered here but not tapped.
  for (const auto& [path, point] : controls) weights.push_back(1.0 / (1 + taps_[path]));
  Tap(controls[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)]);
}

void RandomTapper::DragSomewhere() {
  const std::vector<Control> controls = LiveControls();
  // The check for an empty list also guards the remainder by its size on the next line.
  const bool startsOnControl = !controls.empty() && Below(2) == 0;
  const Vector2 from = startsOnControl ? controls[Below(controls.size())].second : SomePoint();
  const Vector2 to = SomePoint();
  Note(fmt::format("drag from {:.0f}, {:.0f} to {:.0f}, {:.0f}", from.x, from.y, to.x, to.y));
  phone_.Press(from);
  phone_.MoveTo(to, 0.15s);
  phone_.Release();
}

void RandomTapper::TypeSomething() {
  const std::string text = kTexts[Below(std::size(kTexts))];
  Note("type " + text);
  phone_.Type(text);
  if (Below(2) == 0) phone_.PressKey(Key::enter);
}

void RandomTapper::MakeGesture() {
  switch (std::discrete_distribution<int>(kShares)(random_)) {
    case tapControl:
      TapSomeControl();
      break;
    case tapAnywhere:
      Note("tap anywhere");
      phone_.TapAt(SomePoint());
      break;
    case drag:
      DragSomewhere();
      break;
    case back:
      Note("back");
      phone_.Back();
      break;
    case type:
      TypeSomething();
      break;
    case pause:
      // Waits between 0 and 1.9 seconds, then taps.
      world_.RunFor(0.1s * Below(20));
      TapSomeControl();
      break;
  }
  if (!phone_.IsRunning()) phone_.Launch();
}

// Won boxes and level-ups wait for the main menu, and then cover it again.
bool RandomTapper::IsHome() {
  const auto isUncovered = [this] { return phone_.CanTap("MainMenu/Practice"); };
  if (!isUncovered()) return false;
  // A single look is not enough, so the menu must still be uncovered 1.5 seconds later.
  world_.RunFor(kTimeForPrompts);
  return isUncovered();
}

void RandomTapper::FindWayOut() {
  Note("looking for the way out");
  std::map<std::string, int> tries;
  int backPresses = 0;
  const auto wear = [&](const Control& control) {
    return tries[control.first] + (LooksLikeExit(control.first) ? 0 : kHeadStartOfExits);
  };
  for (int attempt = 0; attempt < kMostTriesToLeave; ++attempt) {
    if (IsHome()) return;
    const std::vector<Control> controls = LiveControls();
    const auto freshest = std::ranges::min_element(controls, {}, wear);
    // The back key takes turns with the least worn control. An untried exit has wear 0 and is
    // tapped at once; then its wear of 1 exceeds 0 back presses, so back comes next. Where only
    // ordinary controls are shown, back is pressed three times before the first of them is tapped.
    if (freshest == controls.end() || backPresses < wear(*freshest)) {
      ++backPresses;
      phone_.Back();
    } else {
      ++tries[freshest->first];
      Tap(*freshest);
    }
    if (!phone_.IsRunning()) phone_.Launch();
    world_.RunFor(kTimeToReact);
  }
  throw std::runtime_error(phone_.Name() + " finds no way back to the main menu");
}

}  // namespace lumen::test
