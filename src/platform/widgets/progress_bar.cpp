/*
 * Keeps a value from 0 to 1 and shows it as a fill, a thumb or both. Every change passes through
 * SetValueSilently, which clamps, rounds and shows it; SetValue adds the event. Each late frame
 * shows it again, which picks up changes to the track's size or the public settings.
 */
#include "platform/widgets/progress_bar.h"

namespace lumen {
namespace {

FillDirection Opposite(FillDirection direction) {
  switch (direction) {
    case FillDirection::leftToRight:
      return FillDirection::rightToLeft;
    case FillDirection::rightToLeft:
      return FillDirection::leftToRight;
    case FillDirection::bottomToTop:
      return FillDirection::topToBottom;
    case FillDirection::topToBottom:
      return FillDirection::bottomToTop;
  }
  return direction;
}

}  // namespace

void ProgressBar::SetValue(float value) {
  const float before = value_;
  SetValueSilently(value);
  // Compares the rounded values: with 4 steps, going from 0.5 to 0.55 rounds back to 0.5 and
  // raises nothing.
  if (value_ != before) onChange();
}

void ProgressBar::SetValueSilently(float value) {
  value_ = Clamp01(value);
  const auto stepCount = static_cast<float>(steps);
  if (steps > 0) value_ = std::round(value_ * stepCount) / stepCount;
  Show();
}

void ProgressBar::OnLateFrame() {
  Show();
  if (calm && fill) fill->MarkCalm();
}

float ProgressBar::ValueAt(Vector2 screenPoint) const {
  const Widget& track = *object().GetInParents<Widget>();
  const Vector2 point = track.ScreenToLocal(screenPoint);
  const float fromMiddle = IsHorizontal() ? point.x / track.Width() : point.y / track.Height();
  // Local points are measured from the middle. On a track 200 wide, x = 50 gives 0.75, or 0.25
  // when reversed.
  return 0.5f + (IsReversed() ? -fromMiddle : fromMiddle);
}

bool ProgressBar::IsHorizontal() const {
  return direction == FillDirection::leftToRight || direction == FillDirection::rightToLeft;
}

bool ProgressBar::IsReversed() const {
  return direction == FillDirection::rightToLeft || direction == FillDirection::topToBottom;
}

void ProgressBar::Show() {
  if (fill) {
    fill->fillAmount = fillsRemainder ? 1 - value_ : value_;
    // The remainder starts at the far end: a value of 0.3 from left to right fills 0.7 from the
    // right.
    fill->fillDirection = fillsRemainder ? Opposite(direction) : direction;
  }
  if (!thumb) return;
  // The inverse of ValueAt: 0.75 on a track 200 wide puts the thumb at 50, or at -50 when
  // reversed.
  const Vector2 along =
      object().GetInParents<Widget>()->Size() * (IsReversed() ? 0.5f - value_ : value_ - 0.5f);
  const Vector2 position = thumb->Position();
  thumb->SetPosition(IsHorizontal() ? Vector2{along.x, position.y} : Vector2{position.x, along.y});
}

}  // namespace lumen
