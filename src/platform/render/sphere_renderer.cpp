/*
 * Draws a ball as a flat picture that is shaded beforehand and kept. Draw chooses a picture size
 * from the ball's size on the canvas, and ViewOfSize shades again only when the size is new or the
 * rotation or skin has changed.
 */
#include "platform/render/sphere_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/canvas.h"
#include "platform/render/sphere_shading.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr std::size_t kMostViews = 3;
constexpr float kOversampling = 1.5f;
constexpr float kSmallestSize = 8;
constexpr float kLargestOversampledSize = 80;
constexpr float kLargestSize = 384;

// Small balls are shaded larger than they are on screen, so that their numbers come out smooth. Shading is
// most of what a frame of a break costs before it is rasterised.
int ShadingSize(float diameterInPixels) {
  // A diameter of 40 is shaded at 60 and one of 100 at 100, plus the margin on both sides.
  // Rounding down to steps of four lets nearly equal diameters share a view.
  constexpr int kStep = 4;
  const float wanted = std::clamp(kOversampling * diameterInPixels, kSmallestSize, kLargestOversampledSize);
  return static_cast<int>(std::min(std::max(wanted, diameterInPixels), kLargestSize)) / kStep * kStep +
         2 * kSphereMargin;
}

}  // namespace

void SphereRenderer::Draw(Canvas& canvas) {
  const Vector2 center = DrawnPoint({0, 0, 0});
  const float worldRadius = radius * std::abs(transform().WorldScale().x);
  const auto square = [&](float half) { return Rect{center.x - half, center.y - half, 2 * half, 2 * half}; };
  if (material->color.a <= 0 || !canvas.IsVisible(square(worldRadius))) return;

  const int size = ShadingSize(2 * worldRadius * canvas.GetTransform().ScaleX());
  // The square grows by the clear rim, so that the ball itself still spans worldRadius: a picture
  // of 62 pixels holds a ball of 60.
  const float withMargin =
      worldRadius * static_cast<float>(size) / static_cast<float>(size - 2 * kSphereMargin);
  canvas.DrawTexture(ViewOfSize(size).picture, square(withMargin), material->color);
}

const SphereRenderer::View& SphereRenderer::ViewOfSize(int size) {
  auto view = std::ranges::find(views_, size, &View::size);
  const bool isNew = view == views_.end();
  if (isNew) {
    // The view added first goes, however recently it was used. The returned reference holds only
    // until the next call.
    if (views_.size() == kMostViews) views_.erase(views_.begin());
    view = views_.emplace(views_.end());
    view->size = size;
    view->picture = Texture::FromImage(Image(size, size));
  }
  const Quaternion rotation = DrawnRotation();
  const std::shared_ptr<Texture>& skin = material->mainTexture;
  const unsigned skinRevision = skin ? skin->Revision() : 0;
  // The revision catches a skin edited in place, which the pointer alone would not show.
  if (isNew || view->rotation != rotation || view->skin != skin || view->skinRevision != skinRevision) {
    view->rotation = rotation;
    view->skin = skin;
    view->skinRevision = skinRevision;
    ShadeSphere(view->picture->Edit(), skin.get(), rotation);
  }
  return *view;
}

}  // namespace lumen
