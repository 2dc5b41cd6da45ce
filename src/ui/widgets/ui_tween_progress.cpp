/*
 * Moves a bar and its label to a new value, at once or along a curve. Both ways stop a running
 * animation first or along the way, so that just one drives the bar. At the end the event fires
 * before the caller's own callback.
 */
#include "ui/widgets/ui_tween_progress.h"

#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"

namespace lumen {
namespace {

// A maximum of 0 gives an empty bar instead of a division by zero.
float Fraction(float current, float max) { return max == 0 ? 0 : current / max; }

std::string ShortNumber(float whole) { return Velora::Utils::SimpleNumber(static_cast<std::int64_t>(whole)); }

}  // namespace

void UITweenProgress::SetDefaultValue(float current, float max) {
  Bar().SetValue(Fraction(current, max));
  currentValue = current;
  c_progress.Stop();
  ShowLabel(max);
}

void UITweenProgress::UpdateValue(float current, float max, float updateTime,
                                  std::function<void()> finished) {
  c_progress.Stop();
  // Read after the stop, so the new animation starts from where the old one left the bar.
  currentProgress = Bar().Value();
  const auto step = [this, current, max, updateTime](float elapsed) {
    // An `updateTime` of 0 takes the second branch, so nothing is divided by it.
    const float amount = progressCurve(elapsed < updateTime ? elapsed / updateTime : 1);
    Bar().SetValue(std::lerp(currentProgress, Fraction(current, max), amount));
    currentValue = std::lerp(currentValue, current, Clamp01(amount));
    ShowLabel(max);
  };
  c_progress = MonoExtentions::Timer(this, updateTime, step, [this, step, updateTime, finished] {
    // The last frame may fall short of the full time, so the end values are set before anyone is
    // told.
    step(updateTime);
    onFinished();
    if (finished) finished();
  });
}

ProgressBar& UITweenProgress::Bar() {
  if (!uiProgress) uiProgress = object().Get<ProgressBar>();
  return *uiProgress;
}

void UITweenProgress::ShowLabel(float max) {
  if (progressLbl) progressLbl->SetText(ShortNumber(std::ceil(currentValue)) + "/" + ShortNumber(max));
}

}  // namespace lumen
