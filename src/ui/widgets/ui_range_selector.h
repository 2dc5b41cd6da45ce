#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace lumen {

class Label;
class ProgressBar;

// Two handles that choose a range of hours. Handles that come within a step of each other spring back.
class UIRangeSelector : public Component {
 public:
  // `from` and `to` are hours, whatever the number of steps.
  void Init(int from, int to, int steps);
  // Positions from 0 to 1.
  void Init(float from, float to);
  // For the handles' change events.
  void OnChange();

  // Receives the two positions in steps.
  std::function<void(int from, int to)> onChange;
  Ref<ProgressBar> leftHandle;
  Ref<ProgressBar> rightHandle;
  Ref<Label> fromLbl;
  Ref<Label> toLbl;
  // The last accepted positions.
  float lastLVal = 0;
  float lastRVal = 0;

 private:
  void PlaceHandles(float left, float right);
};

}  // namespace lumen
