#pragma once

#include <optional>

#include "platform/core/event.h"
#include "platform/widgets/hit_area.h"

namespace lumen {

class Camera;

// The spin pad: a dot that follows the finger over a round face, and along its rim when the finger is
// outside. Its object needs a HitArea. The dot is put at the scaled offset from the pad, measured from the
// world's origin, so the pad belongs at that origin while it is in use.
class UIDragTarget : public Component, public PointerListener {
 public:
  // Centres the dot. `disToTop` and `disToRight` keep their values.
  void ResetValues();

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
  void OnClick() override;

  Ref<SceneObject> target;  // The dot.
  Vector3 effectiveVector = Vector3::kOne;
  float padding = 1;   // From the finger's offset to the dot's.
  Ref<Camera> camera;  // Empty for a pad on the widgets' canvas.
  // The layers of the rim: a SphereCollider on an object with the pad's tag, such as the pad's own.
  LayerMask rayMask = kAllLayers;
  std::optional<int> layer;  // Where the object is put at start.
  float maxBound = 0.5f;     // From the dot's offset to the outputs.

  Event<> onClick;
  Event<> onRelease;
  Event<> onUpdate;

  Vector3 directionToCenter;
  float distanceToCenter = 0;  // 0 to 1.
  float disToTop = 0;          // -1 to 1.
  float disToRight = 0;        // -1 to 1.

 protected:
  void OnStart() override;

 private:
  void Calculate();
  void PlaceDot(Vector3 pointer);
};

}  // namespace lumen
