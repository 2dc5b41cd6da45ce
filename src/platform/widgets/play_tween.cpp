/*
 * Runs a group of tweens towards one end and raises a single event when the group has come to
 * rest. Run starts the tweens and arms the finish; FinishWhenIdle, open to Tween as a friend,
 * raises it once nothing is playing. Stopping at either end disarms it.
 */
#include "platform/widgets/play_tween.h"

#include <algorithm>

namespace lumen {

void PlayTween::Play(bool forward) {
  // With direction reverse, Play(true) compares true with false and runs backwards, while
  // Play(false) runs forwards.
  Run(direction == Direction::toggle ? !forward_ : forward == (direction == Direction::forward));
}

bool PlayTween::IsPlaying() const {
  return std::ranges::any_of(tweens, [](const Ref<Tween>& tween) {
    // Tweens of other styles are not waited for, nor are those on hidden objects.
    return tween && tween->IsRunning() && tween->style == Tween::Style::once &&
           tween->object().IsActiveInHierarchy();
  });
}

void PlayTween::OnEnable() {
  if (!playsWhenShown) return;
  Restart();
  PlayForward();
}

SceneObject& PlayTween::Target() const { return target ? *target : object(); }

void PlayTween::Run(bool forward) {
  if (forward && activatesOnPlay) Target().SetActive(true);
  forward_ = forward;
  awaitingFinish_ = true;
  for (const Ref<Tween>& tween : tweens) {
    if (!tween) continue;
    tween->player_ = this;
    // What is hidden goes back at once, or it would be seen leaving when it is next shown.
    if (!forward && !tween->object().IsActiveInHierarchy()) {
      tween->SetEnabled(false);
      tween->ResetToBeginning();
    } else {
      tween->Play(forward);
    }
  }
  // If everything was hidden, the loop has already put it back and no tween is left to wait for.
  if (!forward) FinishWhenIdle();
}

void PlayTween::StopAt(float factor) {
  forward_ = factor > 0;
  awaitingFinish_ = false;
  for (const Ref<Tween>& tween : tweens) {
    if (!tween) continue;
    tween->SetEnabled(false);
    tween->ResetToBeginning();
    tween->Sample(factor);
  }
}

void PlayTween::FinishWhenIdle() {
  if (!awaitingFinish_ || IsPlaying()) return;
  // Cleared before the event, so that a handler that plays the group again arms a new finish.
  awaitingFinish_ = false;
  if (!forward_ && deactivatesAfterReverse) Target().SetActive(false);
  onFinished();
}

}  // namespace lumen
