#pragma once

#include "platform/render/particles.h"
#include "platform/widgets/box.h"
#include "platform/widgets/button.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/widget_root.h"
#include "support/widget_test.h"

namespace lumen::test {

// An empty widget tree, and ways to fill it without the theme.
class ToolkitTest : public WidgetTest {
 protected:
  template <class T = Widget>
  static T& Put(SceneObject& parent, const Place& place) {
    T& widget = parent.AddChild("Widget").Add<T>();
    widget.SetPlace(place);
    return widget;
  }

  template <class T = Button>
  static T& PutControl(SceneObject& parent, const Place& place) {
    SceneObject& object = Put(parent, place).object();
    object.Add<HitArea>();
    return object.Add<T>();
  }

  // The slow decorations of a menu, marked calm: gold lights that drift over the screen, and a gold outline
  // that pulses around `card`.
  static Particles& CalmLights(SceneObject& parent, float rate) {
    Particles& lights = Put(parent, Fill()).object().Add<Particles>();
    lights.rate = rate;
    lights.area = {1200, 640, 0};
    lights.speed = {6, 18};
    lights.lifetime = {3, 4};
    lights.size = {8, 20};
    lights.startColor = Color{1, 0.8f, 0.3f, 0.6f};
    lights.calm = true;
    return lights;
  }
  static Box& CalmOutline(Widget& card) {
    Box& outline = Put<Box>(card.object(), Fill());
    outline.style = {.top = Color{0, 0, 0, 0},
                     .bottom = Color{0, 0, 0, 0},
                     .radius = 16,
                     .borderWidth = 3,
                     .border = kGold};
    TweenAlpha& pulse = outline.object().Add<TweenAlpha>();
    pulse.from = 1;
    pulse.to = 0.35f;
    pulse.duration = 0.6f;
    pulse.style = Tween::Style::pingPong;
    pulse.calm = true;
    pulse.PlayForward();
    return outline;
  }
  static constexpr Color kGold{0.91f, 0.64f, 0.13f, 1};

  SceneObject& root = Scene::Add("Root").Add<WidgetRoot>().object();
};

}  // namespace lumen::test
