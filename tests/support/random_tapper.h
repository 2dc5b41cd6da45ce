#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/phone.h"

namespace lumen::test {

// A player who knows nothing of the game: taps, drags, types and presses the back key at random. Most taps
// land on a control, the least used one by preference, so that rare screens get their share. The same seed
// makes the same gestures. LUMEN_VERBOSE=1 prints each.
class RandomTapper {
 public:
  RandomTapper(World& world, Phone& phone, unsigned seed) : world_(world), phone_(phone), random_(seed) {}

  // A game that was made to quit is launched again.
  void MakeGesture();
  // Tries every control and the back key until the main menu lies uncovered. Throws when none leads there.
  void FindWayOut();

  // How often each control was tapped, by its path.
  const std::map<std::string, int>& Taps() const { return taps_; }

 private:
  // Its path, and a point where it takes a tap.
  using Control = std::pair<std::string, Vector2>;

  std::vector<Control> LiveControls();
  void Tap(const Control& control);
  void TapSomeControl();
  void DragSomewhere();
  void TypeSomething();
  bool IsHome();
  void Note(const std::string& gesture) const;

  std::size_t Below(std::size_t limit) { return random_() % limit; }
  Vector2 SomePoint();

  World& world_;
  Phone& phone_;
  std::mt19937 random_;
  std::map<std::string, int> taps_;
};

}  // namespace lumen::test
