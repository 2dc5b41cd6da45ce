#pragma once

#include "platform/widgets/button.h"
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

  SceneObject& root = Scene::Add("Root").Add<WidgetRoot>().object();
};

}  // namespace lumen::test
