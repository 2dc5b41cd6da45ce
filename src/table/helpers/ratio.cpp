/*
 * Sorts the screen into one of three classes by its aspect ratio, and lets components pick a
 * resolution, a camera size or a transform by that class. An overriding OnStart has to call
 * Ratio::OnStart first, because that fills the currentRatio and screenSize which the rest reads.
 */
#include "table/helpers/ratio.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace lumen {
namespace {

constexpr float kNarrowestNormal = 1.7f;
constexpr float kNarrowestWide = 2;

}  // namespace

void Ratio::GetRatio() {
  const float aspect = cam->Aspect();
  // An aspect of 1.33 is tablet, 1.78 is normal and 2.17 is wide; exactly 2 already counts as
  // wide.
  currentRatio = aspect < kNarrowestNormal ? ScreenRatio::tablet
                 : aspect < kNarrowestWide ? ScreenRatio::normal
                                           : ScreenRatio::wide;
}

Vector2 Ratio::GetResolution(ScreenRatio ratio) const {
  const auto found = std::ranges::find(resolutions, ratio, &ResolutionData::ratio);
  return found != resolutions.end() ? found->resolution : Screen::Size();
}

void Ratio::OnStart() {
  GetRatio();
  screenSize = GetResolution(currentRatio);
}

void CameraRatioControll::OnStart() {
  Ratio::OnStart();
  const Ref<Camera> camera = object().Get<Camera>();
  camera->orthographicSize = currentRatio == ScreenRatio::normal   ? normalortho
                             : currentRatio == ScreenRatio::tablet ? tabletortho
                                                                   : wideortho;
}

void TransformByScreenRatio::OnStart() {
  Ratio::OnStart();
  // If no entry fits the class, both set flags stay false and the object keeps its place and
  // scale.
  TransformData chosen;
  for (const TransformData& data : transforms) {
    if (data.ratio == currentRatio) chosen = data;
  }
  if (chosen.scaleSet) transform().SetLocalScale(chosen.scale);
  if (chosen.positionSet && chosen.isLocal) transform().SetLocalPosition(chosen.position);
  if (chosen.positionSet && !chosen.isLocal) transform().SetPosition(chosen.position);
  SetEnabled(false);
}

void UIIndicator::OnFrame() {
  if (!target) return;
  // Viewport coordinates run from 0 to 1 across the view, so with a screenSize of 1920 by 1080 the
  // middle (0.5, 0.5) becomes (960, 540).
  transform().SetLocalPosition(
      Scale(cam->WorldToViewportPoint(target->transform().Position()).XY(), screenSize));
}

}  // namespace lumen
