#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

// Hides the items of a long list that lie outside a window. The first and the last always show, so that the
// list keeps its length.
class Visibility : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  void AddItem(SceneObject& item);
  // Takes the object's children.
  void Init();
  void Init(std::vector<Ref<SceneObject>> newItems);

  std::vector<Ref<SceneObject>> items;
  Movement movement = Movement::Horizontal;
  Vector2 horizontalLimit;  // World x: from x to y.
  Vector2 verticalLimit;    // World y: x is the UPPER bound, y the lower.
  bool includeInactive = true;

 protected:
  void OnFrame() override;

 private:
  bool IsInWindow(Vector3 position) const;
};

// Enlarges cards as they near a point.
class ScaleByDistance : public Component {
 public:
  Vector3 startScale = Vector3::kOne;
  Vector3 targetScale{1.5f, 1.5f, 1.5f};
  Ref<SceneObject> target;
  float startDistance = 0;  // Must be above 0.
  std::vector<Ref<SceneObject>> childs;

 protected:
  void OnFrame() override;
};

// Follows another object's position, scaled per axis.
class TransformConstrain : public Component {
 public:
  Ref<SceneObject> target;
  bool syncPosition = false;
  bool localPosition = false;
  Vector3 positionConstrain;

 protected:
  void OnFrame() override;
};

// Rolls its object along a row of points.
class FollowPath : public Component {
 public:
  std::vector<Ref<SceneObject>> points;
  float speed = 5;
  float rotationSpeed = 1;
  float minDist = 0;
  size_t step = 0;

 protected:
  void OnFrame() override;

 private:
  Vector3 lastPos;
};

// Tells when the renderer on its object comes into a camera's view.
class OnRenderMe : public Component {
 public:
  Event<> onVisible;

 protected:
  void OnCreate() override;
};

// Turns something that has moved by `delta` in the x-y plane as a ball on the table would turn.
void RollAlong(Transform& transform, Vector3 delta, float degrees);

}  // namespace lumen
