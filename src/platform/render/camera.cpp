/*
 * Turns points between world, screen and viewport space for an orthographic view, and draws the
 * renderers that the layer mask admits. The conversions and the drawing share PixelRect and
 * PixelsPerUnit, so a change to either moves the picture and the converted points together.
 * Without a target texture the camera draws when Draw is called; with one, Draw does nothing and
 * OnLateFrame fills the texture from a canvas of its own.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <tuple>

#include "platform/render/canvas.h"
#include "platform/render/live_list.h"
#include "platform/render/rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace lumen {

Ref<Camera> Camera::Main() {
  for (Camera* camera : LiveList<Camera>()) {
    if (camera->isMain) return camera;
  }
  return nullptr;
}

void Camera::Draw(Canvas& canvas) {
  if (!targetTexture) DrawWorld(canvas);
}

Rect Camera::PixelRect() const {
  const Vector2 size = targetTexture ? Vector2{static_cast<float>(targetTexture->Width()),
                                               static_cast<float>(targetTexture->Height())}
                                     : Screen::Size();
  return Rect::FromCorners(Scale(viewport.Min(), size), Scale(viewport.Max(), size));
}

float Camera::Aspect() const { return PixelRect().width / PixelRect().height; }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector3 seen{(screen.XY() - PixelRect().Center()) / PixelsPerUnit(), screen.z};
  return transform().Position() + transform().Rotation() * seen;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 seen = transform().Rotation().Inverse() * (world - transform().Position());
  return {PixelRect().Center() + seen.XY() * PixelsPerUnit(), seen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
  const Rect rect = PixelRect();
  return ScreenToWorldPoint({rect.Min() + Scale(point.XY(), rect.Size()), point.z});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Rect rect = PixelRect();
  const Vector3 screen = WorldToScreenPoint(world);
  return {(screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z};
}

bool Camera::Sees(int layer, const Vector3& world) const {
  return (layerMask & MaskOf(layer)) && PixelRect().Contains(WorldToScreenPoint(world).XY());
}

void Camera::OnLateFrame() {
  if (!targetTexture) return;
  Canvas canvas(targetTexture->Width(), targetTexture->Height());
  DrawWorld(canvas);
  targetTexture->SetImage(Rasterize(canvas.List()));
  onRendered();
}

float Camera::PixelsPerUnit() const {
  // The larger half height wins. In a rectangle of 1000 by 2000, with orthographicSize 5 and
  // minHalfWidth 4, the aspect 0.5 asks for 8, which gives 2000 / 16 = 125 pixels a unit and a
  // width of 8 units.
  return PixelRect().height / (2 * std::max(orthographicSize, minHalfWidth / Aspect()));
}

void Camera::DrawWorld(Canvas& canvas) {
  queue_.clear();
  for (Renderer* renderer : LiveList<Renderer>()) {
    if (!(layerMask & MaskOf(renderer->object().layer))) continue;
    // Ties in sorting order go by depth, furthest first: z 10 gives -10 and sorts before z 2 with
    // -2. The running count settles the rest, so equal renderers keep their list order and the
    // pointers are never compared.
    queue_.emplace_back(renderer->sortingOrder, -renderer->transform().Position().z, queue_.size(), renderer);
  }
  std::ranges::sort(queue_);

  // The rectangle is already in pixels, so the clip and the background must come before the
  // camera's transform is set.
  canvas.PushClip(PixelRect());
  if (background) canvas.FillRect(PixelRect(), *background);
  const float scale = PixelsPerUnit();
  canvas.SetTransform(Affine::Translation(PixelRect().Center()) * Affine::Scaling(scale, scale) *
                      Affine::Rotation(-AngleOf(transform().Right().XY())) *
                      Affine::Translation(-transform().Position().XY()));
  for (const auto& entry : queue_) std::get<Renderer*>(entry)->DrawCached(canvas);
  canvas.SetTransform({});
  canvas.PopClip();
}

}  // namespace lumen
