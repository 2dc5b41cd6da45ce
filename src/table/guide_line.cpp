// The guide line: where the cue ball first touches something, whether that is legal, and what follows.

#include "economy/cue_parameters.h"
#include "platform/render/material.h"
#include "servicelib/utils.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

namespace {

constexpr Vector3 kTowardsViewer{0, 0, -1};
constexpr float kGrazingAngle = 90;

void LookAlong(SceneObject& object, Vector3 direction) {
  object.transform().SetRotation(Quaternion::LookRotation(direction, kTowardsViewer));
}

}  // namespace

void PlayerController::CalculateAim(bool force) {
  if (!allowCueRotate && !force) return;
  const Vector3 origin = cueBall->transform().Position();
  if (!CastGuide(origin, cue->transform().Right())) return;

  const Ball* ball = hit.object->Get<Ball>();
  const bool isCushion = IsCushion(*hit.object);
  targetBall = CurrentMatch().CurrentPlayer()->targetBall;
  allowAim = IsLegalFirstContact(ball, isCushion);
  if (ball) ball->highlightNotice->SetActive(false);

  const float radius = ballRedius.AsFloat();
  const Vector3 approach = hit.point - origin;
  aimHead->transform().SetPosition(hit.point + normal * radius);
  aimAllowObject->SetActive(allowAim);
  aimNotAllowObject->SetActive(!allowAim);
  DrawPathsAfterContact(isCushion, Angle(-normal, approach) / kGrazingAngle);
}

bool PlayerController::CastGuide(Vector3 origin, Vector3 direction) {
  const std::optional<CastHit> met =
      Physics::SphereCast(origin, ballRedius.AsFloat(), direction, rayDistance, rayMask);
  if (!met) return false;

  hit = *met;
  if (hit.object->Get<Ball>()) TouchExactly(origin, direction.Normalized());
  const Vector3 approach = hit.point - origin;
  const FP side = Dot(hit.normal.XY(), approach.XY().Perpendicular());
  normal = hit.normal;
  tanget = Cross(normal, Vector3::kForward * side.AsFloat());
  reflect = Reflect(approach.Normalized(), normal.Normalized()).XY();
  aimDirection = IsCushion(*hit.object) ? reflect : tanget;
  return true;
}

// The cast stops within a hair of a ball, where the direction to its centre is already a little off at a thin
// cut. The ghost ball is where the cue ball, on its straight way, just touches it.
void PlayerController::TouchExactly(Vector3 origin, Vector3 direction) {
  const Vector3 centre = hit.object->transform().Position();
  const float otherRadius = hit.collider->Reach();
  const float reach = ballRedius.AsFloat() + otherRadius;
  const Vector3 toCentre = centre - origin;
  const float along = Dot(toCentre, direction);
  const float offLine = toCentre.LengthSquared() - along * along;
  if (offLine > reach * reach) return;
  const float distance = along - std::sqrt(reach * reach - offLine);
  const Vector3 ghost = origin + direction * distance;
  hit.normal = (ghost - centre).Normalized();
  hit.point = centre + hit.normal * otherRadius;
  hit.distance = distance;
}

bool PlayerController::IsCushion(const SceneObject& object) const {
  return object.tag == boundTag || object.tag == bumperTag;
}

bool PlayerController::IsLegalFirstContact(const Ball* ball, bool isCushion) const {
  const int lowestBall = CurrentMatch().nineBallTarget;
  const bool isNineBall = Game().IsNineBall();
  if (isCushion || (ball && ball->ballData->type == targetBall)) return true;
  if (isNineBall && ball && ball->ballData->ballNumber == lowestBall) return true;

  const bool isEight = ball && ball->ballData->type == BallType::eight;
  return lowestBall == 0 || (targetBall == BallType::none && !isNineBall && !isEight);
}

// `cut` runs from 0 for a full hit to 1 for a graze, and shares the cue's line length between the two balls.
void PlayerController::DrawPathsAfterContact(bool isCushion, float cut) {
  const float longest = CurrentMatch().CurrentCue()->Aim().AsFloat() + minAimLength;
  const auto path = [&](Vector3 direction, float share) {
    return Utils::ClampMagnitude(direction.Normalized() * (share * longest), longest, minAimLength);
  };
  const bool showsPaths = !isCushion && allowAim && !CurrentMode().noGuideLine;

  aimReflectModel->SetActive(showsPaths);
  if (tanget != Vector3{}) LookAlong(*aimReflectRoot, aimDirection);
  aimReflectHead->transform().SetPosition(aimReflectRoot->transform().Position() + path(aimDirection, cut));

  const bool hitsLegalBall = hit.object->tag == ballTag && allowAim;
  aimTargetReflectModel->SetActive(showsPaths && hitsLegalBall);
  if (!hitsLegalBall) return;
  const Vector3 target = hit.object->transform().Position();
  aimTargetReflectRoot->transform().SetPosition(target);
  LookAlong(*aimTargetReflectRoot, -normal);
  aimTargetReflectHead->transform().SetPosition(target + path(-normal, 1 - cut));
}

void PlayerController::SetTrajectoriesColor() {
  SetTrajectoriesColor(Game().IsMyTrun() ? turnColor : noTurnColor, noAllowColor);
}

void PlayerController::SetTrajectoriesColor(Color color, Color notAllowColor) {
  for (const auto& material : trajectoriesMat) material->color = color;
  for (const auto& material : blackMats) material->color = outlineColor.WithAlpha(color.a);
  aimHeadAllowMat->color = color;
  aimHeadNotAllowMat->color = notAllowColor.WithAlpha(color.a);
  cueMat->color = color;
}

}  // namespace lumen
