#pragma once

#include "platform/core/event.h"
#include "platform/widgets/widget.h"

namespace lumen {

// A value from 0 to 1, shown along the widget on its object.
class ProgressBar : public Component {
 public:
  float Value() const { return value_; }
  // Clamps the value and rounds it to a step; raises onChange when it changed.
  void SetValue(float value);
  void SetValueSilently(float value);

  // Above 0, the value is one of 0, 1/steps, ... 1.
  int steps = 0;
  FillDirection direction = FillDirection::leftToRight;
  // Both optional. The thumb is a child of the bar.
  Ref<Widget> fill;
  Ref<Widget> thumb;
  // Fills from the thumb to the far end instead, as a slider that is pulled back does.
  bool fillsRemainder = false;
  // A countdown's bar, which creeps: the fill is marked calm (see Widget::MarkCalm) each frame.
  bool calm = false;

  Event<> onChange;

 protected:
  void OnLateFrame() override;

  // The value that a screen point stands for, unclamped.
  float ValueAt(Vector2 screenPoint) const;

 private:
  bool IsHorizontal() const;
  bool IsReversed() const;
  void Show();

  float value_ = 0;
};

}  // namespace lumen
