/*
 * Keeps two handles apart and reports their positions in steps. A change is either remembered as
 * accepted or undone by going back to the last remembered positions, and the listener is told in
 * both cases.
 */
#include "ui/widgets/ui_range_selector.h"

#include "platform/widgets/progress_bar.h"

namespace lumen {
namespace {

constexpr float kHoursInDay = 24;

int StepOf(const ProgressBar& handle) {
  return RoundToInt(handle.Value() * static_cast<float>(handle.steps));
}

}  // namespace

void UIRangeSelector::Init(int from, int to, int steps) {
  leftHandle->steps = rightHandle->steps = steps;
  // Hour 6 becomes position 0.25, which is reported as 12 when there are 48 steps.
  Init(static_cast<float>(from) / kHoursInDay, static_cast<float>(to) / kHoursInDay);
}

void UIRangeSelector::Init(float from, float to) {
  PlaceHandles(from, to);
  OnChange();
}

void UIRangeSelector::OnChange() {
  // With the left handle at step 5, the right one is refused at 6 and accepted at 7.
  if (StepOf(*leftHandle) >= StepOf(*rightHandle) - 1) PlaceHandles(lastLVal, lastRVal);
  lastLVal = leftHandle->Value();
  lastRVal = rightHandle->Value();
  if (onChange) onChange(StepOf(*leftHandle), StepOf(*rightHandle));
}

// Silently, or the first handle would be judged against the second one's old position.
void UIRangeSelector::PlaceHandles(float left, float right) {
  leftHandle->SetValueSilently(left);
  rightHandle->SetValueSilently(right);
}

}  // namespace lumen
