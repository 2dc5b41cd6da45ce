/*
 * Startup gives the renderer's material a white mask and subscribes the painting, which casts a
 * ray from each sampled pointer position and colours one mask pixel where it hits.
 */
#include "economy/hole_painter.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "table/helpers/input_samplers.h"

namespace lumen {
namespace {

constexpr int kMaskSize = 512;
constexpr float kRayLength = 1000;

}  // namespace

void mHolePainter2::OnStart() {
  MouseSampeling::onSampeling.Add(this, &mHolePainter2::Paint);
  fillTexture = Texture::Create(kMaskSize, kMaskSize, Color::kWhite);
  if (auto* renderer = object().Get<Renderer>()) renderer->material->SetTexture("_SliceGuide", fillTexture);

  if (sourceTexture) blackenedSource = sourceTexture->GetImage();
  // Keeps each pixel's alpha and resets its other channels; sourceTexture itself is not written
  // to.
  for (Pixel& pixel : blackenedSource.Pixels()) pixel = {.a = pixel.a};
}

void mHolePainter2::Paint(Vector3 pointer) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !sourceTexture) return;
  const auto hit =
      Physics::RayCast(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}), Vector3::kForward, kRayLength);
  if (!hit || !hit->object->Get<Renderer>()) return;

  // Scales the hit's texture coordinate to mask pixels and drops the fraction: 0.3 * 512 = 153.6
  // gives pixel 153.
  fillTexture->SetPixel(static_cast<int>(hit->textureCoordinate.x * kMaskSize),
                        static_cast<int>(hit->textureCoordinate.y * kMaskSize),
                        Input::KeyHeld(Key::leftShift) ? Color::kWhite : Color::kBlack);
}

}  // namespace lumen
