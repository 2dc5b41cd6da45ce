#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/widgets/tween.h"

namespace lumen {

// Plays a group of tweens as one, and can show and hide an object with them. It works while hidden.
class PlayTween : public Component {
 public:
  enum class Direction { forward, reverse, toggle };

  // Plays in `direction`; false turns a forward or reverse direction round.
  void Play(bool forward = true);
  // These two ignore `direction`.
  void PlayForward() { Run(true); }
  void PlayReverse() { Run(false); }

  // Both stop the tweens at once, at their start or their end, and raise nothing.
  void Restart() { StopAt(0); }
  void JumpToEnd() { StopAt(1); }

  bool IsPlaying() const;
  // Whether it stands at its end or is on its way there.
  bool IsForward() const { return forward_; }

  std::vector<Ref<Tween>> tweens;
  Direction direction = Direction::forward;

  // The object to show and hide; its own when empty.
  Ref<SceneObject> target;
  bool activatesOnPlay = false;  // when played forward
  bool deactivatesAfterReverse = false;
  // Plays from the start whenever its own object is shown.
  bool playsWhenShown = false;

  Event<> onFinished;

 protected:
  void OnEnable() override;

 private:
  friend class Tween;

  SceneObject& Target() const;
  void Run(bool forward);
  void StopAt(float factor);
  void FinishWhenIdle();

  bool forward_ = false;
  bool awaitingFinish_ = false;
};

}  // namespace lumen
