#pragma once

#include <functional>

#include "platform/core/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

class PlayTween;

// Shapes a movement: takes and gives 0 at its start and 1 at its end.
using Curve = std::function<float(float)>;

namespace curves {
float Linear(float t);
float Smooth(float t);  // flat at both ends
float EaseOut(float t);
float Overshoot(float t);
}  // namespace curves

// Moves one property of its object from `from` to `to` in real time. It runs while it is enabled, so it
// starts out disabled; hiding the object only pauses it.
class Tween : public Component {
 public:
  enum class Style { once, loop, pingPong };

  Tween() { SetEnabled(false); }

  // Runs on from the present factor.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Both leave it running or not, as it was. After a reset it runs forward.
  void ResetToBeginning();
  void JumpToEnd() { Sample(1); }
  bool IsRunning() const { return IsEnabled(); }

  // 0 at the start, 1 at the end.
  float Factor() const { return factor_; }
  // Sets the factor and shows it.
  void Sample(float factor);

  // Raised whenever a `once` tween runs into either end.
  Event<> onFinished;

  float duration = 0.2f;
  // Before it leaves its start.
  float delay = 0;
  Curve curve = curves::Smooth;
  Style style = Style::once;

 protected:
  // `amount` is the curve's value.
  virtual void Apply(float amount) = 0;
  void OnFrame() override;

 private:
  friend class PlayTween;

  void Finish();

  float factor_ = 0;
  float waited_ = 0;
  bool forward_ = true;
  Ref<PlayTween> player_;
};

// Fades the object's widget, or else its panel.
class TweenAlpha : public Tween {
 public:
  float from = 0;
  float to = 1;
  // A slow fade, such as a pulse, whose steps a player could not tell from steps at half the frame rate: its
  // widget is marked calm (see Widget::MarkCalm) while it runs.
  bool calm = false;

 protected:
  void Apply(float amount) override;
};

class TweenColor : public Tween {
 public:
  Color from{1, 1, 1, 1};
  Color to{1, 1, 1, 1};

 protected:
  void Apply(float amount) override;
};

class TweenPosition : public Tween {
 public:
  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};
  // The ends are offsets from wherever the object would be without the tween, so it suits every screen size.
  bool relative = false;

 protected:
  void Apply(float amount) override;

 private:
  Vector3 applied_{0, 0, 0};
};

class TweenScale : public Tween {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};

 protected:
  void Apply(float amount) override;
};

// The ends are Euler angles in degrees, and may lie several turns apart.
class TweenRotation : public Tween {
 public:
  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};

 protected:
  void Apply(float amount) override;
};

// A grid that the widget stands in is laid out again as it grows.
class TweenHeight : public Tween {
 public:
  float from = 0;
  float to = 0;

 protected:
  void Apply(float amount) override;
};

}  // namespace lumen
