/*
 * Sets a number label at once or counts to the new value over time. During a count `count` already
 * holds the destination, while the label moves there from `countTemp`.
 */
#include "ui/widgets/ui_label_counter.h"

#include "platform/widgets/label.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"

namespace lumen {

void UILabelCounter::SetValue(std::int64_t value) {
  Show("", value);
  count = value;
  c_progress.Stop();
}

void UILabelCounter::SetValue(std::int64_t value, float updateTime, const std::string& startString) {
  Show(startString, count);
  // Going from 100 to 250 leaves 100 in `countTemp` and 250 in `count`; halfway the label shows
  // 175.
  countTemp = std::exchange(count, value);
  if (c_progress.IsRunning()) {
    Show(startString, value);
    StopAllRoutines();
    return;
  }
  const auto step = [this, updateTime, startString](float elapsed) {
    const float blend = Lerp(static_cast<float>(countTemp), static_cast<float>(count), elapsed / updateTime);
    Show(startString, static_cast<std::int64_t>(blend));
  };
  // The steps go through float, which is inexact above 16,777,216, so the end shows `count`
  // itself.
  c_progress =
      MonoExtentions::Timer(this, updateTime, step, [this, startString] { Show(startString, count); });
}

void UILabelCounter::Show(const std::string& startString, std::int64_t number) {
  if (!label) label = object().Get<Label>();
  label->SetText(startString + Velora::Utils::SeprateNumbers(number));
}

}  // namespace lumen
