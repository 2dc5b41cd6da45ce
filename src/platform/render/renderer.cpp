/*
 * Works out where an object is drawn, which may differ from where it stands, and when it comes
 * into view. Once a frame OnLateFrame records the poses on either side of the latest physics step
 * and how far between them the frame lies. The drawing helpers read that record, and use the plain
 * transform when nothing glides.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/live_list.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

// Something that moves between steps is driven by frames, and is drawn where it stands for this long.
constexpr int kFramesToFollow = 10;

}  // namespace

void Renderer::DrawCached(Canvas& canvas) {
  const std::optional<DrawList::Mover> wasMoving = canvas.CurrentMover();
  if (glides) canvas.SetMover(DrawList::Mover::body);
  {
    const Canvas::Caching caching(canvas, drawn_);
    Draw(canvas);
  }
  canvas.SetMover(wasMoving);
}

// A gap in the frame numbers means the renderer missed a frame. Starting from -2, even frame 0
// counts as newly shown, so no glide starts from a stale pose.
void Renderer::OnLateFrame() {
  const bool newlyShown = Time::FrameCount() != lastFrame_ + 1;
  lastFrame_ = Time::FrameCount();
  if (glides) TrackSteps(newlyShown);
  if (newlyShown) visible_ = false;
  if (!onBecameVisible.IsEmpty()) TrackVisibility();
}

// The offset from the object's position already holds its scale and newest rotation, so it is only
// turned back to the drawn rotation and added to the blended position.
Vector2 Renderer::DrawnPoint(const Vector3& local) const {
  const Vector3 world = transform().LocalToWorld(local);
  if (!IsGliding()) return world.XY();
  const Quaternion turnBack = DrawnRotation() * after_.rotation.Inverse();
  return (Lerp(before_.position, after_.position, progress_) + turnBack * (world - after_.position)).XY();
}

Quaternion Renderer::DrawnRotation() const {
  const bool turning = IsGliding() && before_.rotation != after_.rotation;
  return turning ? Lerp(before_.rotation, after_.rotation, progress_) : transform().Rotation();
}

Affine Renderer::DrawnPlane() const {
  const Vector2 origin = DrawnPoint({});
  return {DrawnPoint(Vector3::kRight) - origin, DrawnPoint(Vector3::kUp) - origin, origin};
}

Renderer::Pose Renderer::CurrentPose() const { return {transform().Position(), transform().Rotation()}; }

void Renderer::TrackSteps(bool newlyShown) {
  const Pose now = CurrentPose();
  const auto steps = static_cast<float>(Time::PhysicsStepCount() - lastStep_);
  lastStep_ = Time::PhysicsStepCount();
  framesToFollow_ =
      !newlyShown && steps == 0 && now != after_ ? kFramesToFollow : std::max(framesToFollow_ - 1, 0);

  // The limit grows with the steps taken: with longestGlide 3, two steps may cover 6 units and
  // still glide. Equal poses switch gliding off.
  if (newlyShown || framesToFollow_ > 0 || Distance(now.position, after_.position) > longestGlide * steps) {
    before_ = now;
  } else if (steps > 0) {
    before_ = after_;
    stepsSpanned_ = steps;
  }
  after_ = now;
  // Drawing runs one step behind. Two steps in one frame and a step fraction of 0.5 give (2 - 1 +
  // 0.5) / 2 = 0.75 of the way.
  progress_ = (stepsSpanned_ - 1 + Time::StepFraction()) / stepsSpanned_;
}

void Renderer::TrackVisibility() {
  const auto sees = [&](const Camera* camera) {
    return camera->Sees(object().layer, transform().Position());
  };
  const bool wasVisible = std::exchange(visible_, std::ranges::any_of(LiveList<Camera>(), sees));
  if (visible_ && !wasVisible) onBecameVisible();
}

// A transform moved since the last late frame no longer equals after_, so it is drawn where it
// stands.
bool Renderer::IsGliding() const { return glides && before_ != after_ && CurrentPose() == after_; }

}  // namespace lumen
