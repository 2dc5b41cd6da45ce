#pragma once

#include <optional>

#include "platform/core/event.h"
#include "platform/widgets/widget.h"

namespace lumen {

// Moves `content`, a child, behind the widget on its own object, which a Panel clips. The content follows
// drags and the wheel, coasts, and springs back when it was pulled past an end. When the view takes another
// size, as when the window is resized, the content rests at once where it will rest at that size: on the
// child that a CenterOnChild centres, or inside the ends.
class ScrollView : public Component {
 public:
  static constexpr float kSpringStrength = 6;

  // Back to the start at once.
  void ResetPosition();
  // Brings the content back inside at once, after it has shrunk.
  void RestrictWithinBounds();
  // The move that would bring the content back inside: y is negative while it is pulled past its lower end.
  Vector2 ConstrainOffset() const;

  // The content's position that puts an object in the middle of the view, as far as the ends allow.
  Vector2 PositionCentering(const SceneObject& item) const;
  void MoveTo(Vector2 position);
  void SpringTo(Vector2 position, float strength = kSpringStrength);
  bool IsDragging() const { return dragging_; }
  // Where the content would coast to if it had no ends.
  Vector2 CoastingTarget() const;

  // For the pointer.
  void BeginDrag();
  void Drag(Vector2 delta);
  void EndDrag();
  void Wheel(Vector2 notches);

  Ref<Widget> content;
  bool horizontal = false;
  bool vertical = true;
  // Where content smaller than the view rests: (0, 1) is top left, (0.5, 0.5) the middle.
  Vector2 contentPivot{0, 1};
  // Kept free around the content.
  Vector2 padding{0, 0};

  // Raised when a drag or a turn of the wheel has ended.
  Event<> onDragFinished;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  // The positions between which the content may rest.
  struct Range {
    Vector2 min;
    Vector2 max;
  };

  Vector2 ViewSize() const;
  void FollowViewSize();
  Range RestingRange() const;
  Vector2 Constrained(Vector2 position) const;
  Vector2 AlongAxes(Vector2 move) const;
  void Pull(Vector2 delta);
  void TrackDrag(float seconds);
  void FollowWheel(float seconds);
  void FollowSpring(float seconds);
  void Coast(float seconds);
  void Halt();

  bool placed_ = false;
  bool dragging_ = false;
  Vector2 viewSize_{0, 0};
  Vector2 dragged_{0, 0};
  Vector2 velocity_{0, 0};
  Vector2 wheelLeft_{0, 0};
  std::optional<Vector2> springTarget_;
  float springStrength_ = kSpringStrength;
};

// Sends the drags that start on its object's HitArea to a scroll view elsewhere.
class DragScroll : public Component {
 public:
  Ref<ScrollView> scrollView;
};

// On a scroll view's content: while enabled, the view comes to rest on one of the content's children.
class CenterOnChild : public Component {
 public:
  // Springs to the child nearest to the middle of the view, or to where a fling is heading.
  void Recenter();
  void CenterOn(const SceneObject& child, bool immediate = false);
  const SceneObject* Centered() const { return centered_.get(); }

  float springStrength = 8;

 protected:
  void OnStart() override;

 private:
  void OnDragFinished();

  Ref<const SceneObject> centered_;
};

}  // namespace lumen
