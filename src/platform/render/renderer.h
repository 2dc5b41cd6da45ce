#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/math/quaternion.h"
#include "platform/render/affine.h"
#include "platform/render/canvas.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace lumen {

class Canvas;

// Draws its object, while enabled, for the cameras that see the object's layer. Lower sorting orders come
// first; within one, larger z (further from the camera) comes first.
class Renderer : public Component {
 public:
  // Draws through the renderer's cache, which keeps the triangles of whatever did not change since the last
  // frame.
  void DrawCached(Canvas& canvas);

  // Draws in world x and y under the canvas's transform, and leaves the canvas's settings as they were.
  virtual void Draw(Canvas& canvas) = 0;

  // Never null.
  std::shared_ptr<Material> material = Material::Create();
  int sortingOrder = 0;
  // For things moved by physics steps: draws them between their last two poses, so that they glide at any
  // frame rate. The transform itself is never touched. A longer move in one step is a jump, shown at once.
  bool glides = false;
  float longestGlide = 3;

  // Raised when the object comes into a camera's view.
  Event<> onBecameVisible;

 protected:
  void OnLateFrame() override;

  // Where a point of the object is drawn, in the world.
  Vector2 DrawnPoint(const Vector3& local) const;
  Quaternion DrawnRotation() const;
  // The object's x-y plane as the camera sees it.
  Affine DrawnPlane() const;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;

    bool operator==(const Pose&) const = default;
  };

  Pose CurrentPose() const;
  void TrackSteps(bool newlyShown);
  void TrackVisibility();
  bool IsGliding() const;

  Pose before_;
  Pose after_;
  float progress_ = 1;
  std::int64_t lastFrame_ = -2;
  std::int64_t lastStep_ = 0;
  float stepsSpanned_ = 1;
  int framesToFollow_ = 0;
  bool visible_ = false;
  CanvasCache drawn_;
};

}  // namespace lumen
