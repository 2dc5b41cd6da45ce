/*
 * Turns the target about the up axis from three sources: a drag turns it directly, a release lets
 * it coast, and a steady spin can be added in each frame. They share `deltaX`, the last sideways
 * movement, which gives the coast its speed and the spin its direction.
 */
#include "ui/widgets/spin_with_mouse.h"

#include "platform/scene/time.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

constexpr float kDegreesPerUnit = 0.5f;
constexpr float kCoastDecay = 10;
constexpr float kSlowestCoast = 0.01f;

}  // namespace

void SpinWithMouse::Acitvate(bool drag, bool rotate) {
  allowDrag = drag;
  autoRotate = rotate;
}

void SpinWithMouse::Reset() { target->transform().SetLocalRotation({}); }

void SpinWithMouse::ResetAutoRotate() { target->transform().SetRotation({}); }

void SpinWithMouse::OnDrag(Vector2 delta) {
  if (!IsEnabled()) return;
  Widgets::CancelClick();
  // At speed 1 a drag of 10 units turns by -5 degrees.
  Turn(-kDegreesPerUnit * delta.x * speed);
  deltaX = delta.x;
  toZero = false;
}

void SpinWithMouse::OnPress(bool pressed) {
  if (!pressed && allowDrag) toZero = true;
}

void SpinWithMouse::OnStart() {
  if (!target) SetEnabled(false);
}

void SpinWithMouse::OnFrame() {
  if (autoRotate) target->transform().RotateAbout(Vector3::kUp, autoRotateSpeed * Sign(-deltaX));
  if (toZero) Coast();
}

void SpinWithMouse::Turn(float degrees) {
  Transform& turned = target ? target->transform() : transform();
  turned.SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::kUp) * turned.LocalRotation());
}

void SpinWithMouse::Coast() {
  // The coast ends once the movement left is 0.01 or less.
  toZero = std::abs(deltaX) > kSlowestCoast;
  if (!toZero) return;
  // A frame of 0.02 seconds gives a blend of 0.2, so a movement of 5 becomes 4.
  deltaX = Lerp(deltaX, 0, kCoastDecay * Time::RealDelta());
  Turn(-deltaX);
}

}  // namespace lumen
