#pragma once

#include <string>

namespace lumen::test {

// Something on a phone's screen, given by any of
//   its whole text          "Play", or Persian as it is typed, unshaped
//   its object's name       "PlayButton"
//   either, under ancestors "ShopPage/Back", "LeavePopup/Leave"; levels may be left out
// Hidden objects never match. Of several matches the first that takes a tap is used, unless narrowed down:
//   Target("Buy").Near("Oak Cue")   the match in the same row or card as that other target
//   Target("Row").Nth(2)            the third match in scene order
struct Target {
  Target(const char* text = "") : what(text) {}
  Target(std::string text) : what(std::move(text)) {}

  Target Near(std::string other) const {
    Target narrowed = *this;
    narrowed.near = std::move(other);
    return narrowed;
  }
  Target Nth(int position) const {
    Target narrowed = *this;
    narrowed.index = position;
    return narrowed;
  }

  std::string what;
  std::string near;
  int index = -1;
};

}  // namespace lumen::test
