/*
 * Turns pointer samples into scratches. Paint casts a ray from each sample: a hit on the foil
 * makes Stamp leave a mark and erase a hole of the same size, and a hit on a cell reveals it. The
 * mark is a trigger that lives on for a moment, so that it also reveals a cell which the stroke
 * only brushes with its edge. Release ends the dust and sound that Stamp began, while Clear
 * removes the marks and gives the foil a new texture. The foil's image loses alpha as the strokes
 * go over it, and gets it back only through Clear.
 */
#include "economy/texture_painter.h"

#include <algorithm>

#include "device/audio_manager.h"
#include "platform/math/scalar.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/texture.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/widget_root.h"
#include "servicelib/transform_extensions.h"
#include "table/helpers/input_samplers.h"
#include "ui/shop/ui_scratch.h"

namespace lumen {
namespace {

constexpr float kRayLength = 200;
constexpr float kDustDepth = -2;

// False for an object that is no part of a cell.
bool RevealCellOf(const SceneObject& object) {
  auto* cell = object.GetInParents<UIScratchItem>();
  if (cell) cell->OnVisisble();
  return cell != nullptr;
}

// A popup over the card keeps its taps from the foil.
bool IsCoveredAtPointer(const SceneObject& foil) {
  const auto under = Widgets::ObjectUnderPointer();
  return under && under->GetInParents<Panel>() != foil.GetInParents<Panel>();
}

// The hole's edge fades over one pixel.
void PunchHole(Image& image, Vector2 centre, float radius) {
  // The extra pixel on each side takes in the fading edge: centre 20 with radius 4.4 gives columns
  // 15 to 25. For a hole wholly outside the image the range is empty and nothing is touched.
  const int left = std::max(0, RoundToInt(centre.x - radius) - 1);
  const int right = std::min(image.Width() - 1, RoundToInt(centre.x + radius) + 1);
  const int top = std::max(0, RoundToInt(centre.y - radius) - 1);
  const int bottom = std::min(image.Height() - 1, RoundToInt(centre.y + radius) + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const float outside =
          std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y) - radius;
      // A pixel 10.5 away from the centre of a hole of radius 10 gets about half alpha. Taking the
      // minimum keeps the soft edge of one hole from refilling another that it overlaps.
      image.At(x, y).a = std::min(image.At(x, y).a, Color::ToByte(outside));
    }
  }
}

}  // namespace

void ScratchBrush::OnOverlapBegin(Collider& other) {
  // The check turns away overlaps reported after the first cell has disabled the collider. An
  // object that is no cell leaves it enabled, so the mark can still find one.
  if (collider->IsEnabled() && RevealCellOf(other.object())) collider->SetEnabled(false);
}

// A mark never moves, so its first step finds all there is to find. A card collects thousands of them.
void ScratchBrush::OnPhysicsStep() {
  // The exchange yields the old value, so the first call only sets the flag and the second
  // deactivates the mark. The object itself stays in the container until Clear.
  if (std::exchange(hasLanded_, true)) object().SetActive(false);
}

void TexturePainter::OnCreate() {
  MouseSampeling::onSampeling.Add(this, &TexturePainter::Paint);
  MouseSampeling::onRelease.Add(this, &TexturePainter::Release);
}

void TexturePainter::Paint(Vector3 pointer) {
  if (!IsLive() || !canvasCam || !mainCam || IsCoveredAtPointer(object())) return;
  const Vector3 point = mainCam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  // All hits are wanted, not just the nearest: one sample can scratch the foil and also reveal the
  // cell lying in line with it.
  for (const CastHit& hit : Physics::RayCastAll(point, Vector3::kForward, kRayLength, rayMask)) {
    if (hit.object->layer == scratchLayer) {
      onPaint();
      // The stroke or an earlier hit may have ended the card.
      if (IsLive()) Stamp(point);
    } else {
      RevealCellOf(*hit.object);
    }
  }
}

void TexturePainter::Stamp(Vector3 point) {
  ScratchBrush& mark = Instantiate(brushCursor, *brushContainer);
  mark.transform().SetPosition({point.x, point.y, 0});
  mark.transform().SetLocalScale({brushSize, brushSize, brushSize});
  // Centre and radius are read from the mark once it is placed and scaled, so the hole matches the
  // area in which the mark looks for cells.
  Erase(mark.transform().Position(), mark.collider->Reach());
  RaiseDust(point);
  AudioManager::instance->OnScratching(true);
}

void TexturePainter::Erase(Vector3 centre, float radius) {
  Image& image = foil->texture->Edit();
  const Vector3 local = foil->transform().WorldToLocal(centre);
  const auto width = static_cast<float>(image.Width());
  const auto height = static_cast<float>(image.Height());
  // Local x and y count from the foil's centre, with y upwards, while image rows run downwards. On
  // a foil 400 wide with an image 200 wide, local x 100 falls on column 150. The radius is in
  // world units: at a world scale of 0.005 that foil is 2 wide, so a radius of 0.1 becomes 10
  // pixels.
  PunchHole(image, {(0.5f + local.x / foil->Width()) * width, (0.5f - local.y / foil->Height()) * height},
            radius * width / (foil->Width() * foil->transform().WorldScale().x));
}

void TexturePainter::RaiseDust(Vector3 point) {
  if (!scratchParticle) return;
  scratchParticle->transform().SetPosition({point.x, point.y, kDustDepth});
  scratchParticle->transform().SetRotation(
      Quaternion::LookRotation(MouseSampeling::direction, Vector3::kForward));
  scratchParticle->object().SetActive(true);
  // Samples keep coming during a stroke, so particles that already play are only moved and turned,
  // not started again.
  if (!scratchParticle->IsPlaying()) scratchParticle->Play();
}

void TexturePainter::Release() {
  if (scratchParticle) scratchParticle->Stop();
  AudioManager::instance->OnScratching(false);
}

void TexturePainter::Clear() {
  if (scratchParticle) {
    scratchParticle->Stop();
    scratchParticle->object().SetActive(false);
  }
  TransformExtensions::DestroyChildrens(brushContainer);
  foil->texture = Texture::FromImage(foilTexture->GetImage());
}

}  // namespace lumen
