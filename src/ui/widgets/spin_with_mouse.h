#pragma once

#include "platform/widgets/hit_area.h"

namespace lumen {

// Turns a model by sideways drags on its object's hit area, and can let it coast or spin by itself.
class SpinWithMouse : public Component, public PointerListener {
 public:
  void AllowDrag() { allowDrag = true; }
  void Acitvate(bool drag, bool rotate);
  void Reset();
  void ResetAutoRotate();

  void OnDrag(Vector2 delta) override;
  void OnPress(bool pressed) override;

  // Without one the component switches itself off.
  Ref<SceneObject> target;
  float speed = 1;
  bool allowDrag = false;  // coasts on after a release
  bool autoRotate = false;
  float autoRotateSpeed = 0;  // degrees a frame

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Turn(float degrees);
  void Coast();

  float deltaX = 0;
  bool toZero = false;
};

}  // namespace lumen
