/*
 * Copies the camera's target texture into RenderResult after each render, subscribing on enable
 * and unsubscribing on disable.
 */
#include "device/capture_screen.h"

#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace lumen {

void CaptureScreen::OnEnable() {
  if (Camera* camera = object().Get<Camera>()) camera->onRendered.Add(this, &CaptureScreen::Capture);
}

void CaptureScreen::OnDisable() {
  if (Camera* camera = object().Get<Camera>()) camera->onRendered.Remove(this, &CaptureScreen::Capture);
}

void CaptureScreen::Capture() {
  // The camera needs no check here, since OnEnable subscribes only when there is one.
  const std::shared_ptr<Texture>& target = object().Get<Camera>()->targetTexture;
  if (!target) return;
  // A target going from 512x512 to 1024x512 gets a new texture, so holders must read RenderResult
  // again.
  if (!RenderResult || RenderResult->Width() != target->Width() ||
      RenderResult->Height() != target->Height()) {
    RenderResult = Texture::Create(target->Width(), target->Height());
  }
  RenderResult->SetImage(target->GetImage());
}

}  // namespace lumen
