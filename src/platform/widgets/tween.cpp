/*
 * Advances a factor between 0 and 1 by real time and hands its curved value to Apply, where each
 * kind of tween sets its own property. Every change of the factor goes through Sample, which
 * clamps it. At an end, the style decides whether to wrap, turn round or finish.
 */
#include "platform/widgets/tween.h"

#include "platform/scene/time.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/widget.h"

namespace lumen {
namespace {

// Unclamped, because a curve may overshoot; exact at both ends.
template <class T>
T Blend(T from, T to, float amount) {
  return from * (1 - amount) + to * amount;
}

}  // namespace

float curves::Linear(float t) { return t; }

float curves::Smooth(float t) { return t * t * (3 - 2 * t); }

float curves::EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// The added term is 0 at both ends and carries the curve past 1 between them: at t = 0.5 it is
// 0.875 + 0.2125 = 1.0875.
float curves::Overshoot(float t) { return EaseOut(t) + 1.7f * t * (1 - t) * (1 - t); }

void Tween::Play(bool forward) {
  forward_ = forward;
  SetEnabled(true);
  Sample(factor_);
}

void Tween::ResetToBeginning() {
  forward_ = true;
  waited_ = 0;
  Sample(0);
}

void Tween::Sample(float factor) {
  factor_ = Clamp01(factor);
  Apply(curve(factor_));
}

void Tween::OnFrame() {
  const float seconds = Time::RealDelta();
  // The time waited is cleared by a finish or a reset but not by a wrap or turn, so a looping
  // tween waits only once.
  if (forward_ && factor_ == 0 && waited_ < delay) {
    waited_ += seconds;
    return;
  }
  const float step = duration > 0 ? seconds / duration : 1;
  const float next = factor_ + (forward_ ? step : -step);
  if (forward_ ? next < 1 : next > 0) return Sample(next);

  switch (style) {
    case Style::loop:
      // The excess carries over, in both directions: 1.1 becomes 0.1, and -0.1 becomes 0.9.
      return Sample(next - std::floor(next));
    case Style::pingPong:
      forward_ = !forward_;
      // Reflects the excess off the end: 1.1 turns back to 0.9, and -0.1 to 0.1.
      return Sample(forward_ ? -next : 2 - next);
    case Style::once:
      Sample(next);
      return Finish();
  }
}

void Tween::Finish() {
  waited_ = 0;
  // Disabled before the event is raised, so a handler that plays the tween again leaves it
  // running.
  SetEnabled(false);
  onFinished();
  if (player_) player_->FinishWhenIdle();
}

void TweenAlpha::Apply(float amount) {
  const float alpha = Lerp(from, to, amount);
  if (auto* widget = object().Get<Widget>()) {
    widget->SetAlpha(alpha);
    if (calm) widget->MarkCalm();
  } else if (auto* panel = object().Get<Panel>()) {
    panel->alpha = alpha;
  }
}

void TweenColor::Apply(float amount) {
  if (auto* widget = object().Get<Widget>()) widget->color = Lerp(from, to, amount);
}

void TweenPosition::Apply(float amount) {
  const Vector3 value = Blend(from, to, amount);
  // Taking off the offset applied last keeps moves made by others: at 110 with 10 applied the base
  // is 100, and a new offset of 15 gives 115.
  const Vector3 base = relative ? transform().LocalPosition() - std::exchange(applied_, value) : Vector3{};
  transform().SetLocalPosition(base + value);
}

void TweenScale::Apply(float amount) { transform().SetLocalScale(Blend(from, to, amount)); }

void TweenRotation::Apply(float amount) { transform().SetLocalEulerAngles(Blend(from, to, amount)); }

void TweenHeight::Apply(float amount) {
  auto* widget = object().Get<Widget>();
  if (!widget) return;
  widget->SetHeight(Blend(from, to, amount));
  const SceneObject* parent = object().Parent();
  if (auto* grid = parent ? parent->GetInParents<Grid>() : nullptr) grid->RepositionNextFrame();
}

}  // namespace lumen
