/*
 * Feeds pointer and key events into the input and runs frames after them, so that widgets see a
 * gesture spread over frames; taps and drags are built from press, move and release.
 */
#pragma once

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/widgets/widget.h"
#include "support/scene_test.h"

namespace lumen::test {

// A scene test that works widgets with the pointer, as a player would.
class WidgetTest : public SceneTest {
 protected:
  WidgetTest() { Screen::SetSize(1280, 720); }
  ~WidgetTest() override { Screen::SetSize(1280, 720); }

  static Vector2 MiddleOf(const Component& part) {
    return part.object().Get<Widget>()->ScreenRect().Center();
  }

  void PressAt(Vector2 point) {
    Input::FeedPointerMove(point);
    Input::FeedPointerButton(true);
    RunFrames();
  }

  void MoveBy(Vector2 distance, int frames = 10) {
    // Each point is reckoned from the start, not from the last point, so rounding does not add up:
    // with 10 frames the third lies at 3/10 of the way and the tenth at the full distance.
    const Vector2 from = Input::PointerPosition();
    for (int frame = 1; frame <= frames; ++frame) {
      Input::FeedPointerMove(from + distance * (static_cast<float>(frame) / static_cast<float>(frames)));
      RunFrames();
    }
  }

  void Release() {
    Input::FeedPointerButton(false);
    RunFrames();
  }

  void TapAt(Vector2 point) {
    PressAt(point);
    Release();
  }
  void Tap(const Component& part) { TapAt(MiddleOf(part)); }

  void Drag(Vector2 from, Vector2 distance) {
    PressAt(from);
    MoveBy(distance);
    Release();
  }

  void Type(Key key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
    RunFrames(2);
  }
};

}  // namespace lumen::test
