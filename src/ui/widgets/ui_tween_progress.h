#pragma once

#include <functional>

#include "platform/core/event.h"
#include "platform/widgets/tween.h"

namespace lumen {

class Label;
class ProgressBar;

// Animates a progress bar and its "current/max" label.
class UITweenProgress : public Component {
 public:
  // Shows the value at once.
  void SetDefaultValue(float current, float max);
  // On a hidden object nothing moves and nothing is called back.
  void UpdateValue(float current, float max, float updateTime, std::function<void()> finished = nullptr);

  Ref<Label> progressLbl;  // optional
  // The bar on the same object when empty.
  Ref<ProgressBar> uiProgress;
  Curve progressCurve = curves::Smooth;
  Event<> onFinished;
  float currentProgress = 0;  // the bar's value when the animation began
  float currentValue = 0;

 private:
  ProgressBar& Bar();
  void ShowLabel(float max);

  RoutineHandle c_progress;
};

}  // namespace lumen
