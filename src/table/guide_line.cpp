// The guide line: where the cue ball first touches something, whether that is legal, and what follows.

#include <algorithm>
#include <cmath>

#include "economy/cue_parameters.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/physics2d/collision.h"
#include "platform/render/material.h"
#include "servicelib/utils.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

namespace {

constexpr Vector3 kTowardsViewer{0, 0, -1};
constexpr float kGrazingAngle = 90;
// The shot's steps round the cue ball's way a little differently from one straight test of it, by far less
// than this. A graze that the line shows within it and that the steps pass by, the aim assist makes up for.
const Keelson::FP kStepDrift = 0.000001f;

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
  // The cushions by the float cast, the balls by the physics' own test of touch: the line shows a ball hit
  // exactly when the shot will meet it, however thin the graze.
  LayerMask ballLayers = 0;
  for (const Ref<Ball>& ball : balls) ballLayers |= MaskOf(ball->object().layer);
  const std::optional<CastHit> met =
      Physics::SphereCast(origin, ballRedius.AsFloat(), direction, rayDistance, rayMask & ~ballLayers);
  const Ball* ball = FirstBallMet(origin, direction, met ? met->distance : rayDistance);
  if (!met && !ball) return false;

  if (ball) {
    hit = {.object = Ref<SceneObject>(ball->object()), .collider = ball->collider};
    TouchExactly(origin, direction.Normalized());
  } else {
    hit = *met;
  }
  const Vector3 approach = hit.point - origin;
  const FP side = Dot(hit.normal.XY(), approach.XY().Perpendicular());
  normal = hit.normal;
  tanget = Cross(normal, Vector3::kForward * side.AsFloat());
  reflect = Reflect(approach.Normalized(), normal.Normalized()).XY();
  aimDirection = IsCushion(*hit.object) ? reflect : tanget;
  return true;
}

// Of the balls that the guide line may stop at, the first that the cue ball meets on its straight way within
// `distance`, by the test that the continuous pass applies to every step of the shot.
const Ball* PlayerController::FirstBallMet(Vector3 origin, Vector3 direction, float distance) const {
  const KSVector2 start = ToKSVector2(origin);
  const KSVector2 path = ToKSVector2(direction).normalized() * FP(distance);
  const Ball* first = nullptr;
  FP earliest = FP::One;
  for (const Ref<Ball>& ball : balls) {
    if (ball->type == Ball::Type::cueball || ball->pocket || !ball->object().IsActiveInHierarchy() ||
        (rayMask & MaskOf(ball->object().layer)) == 0)
      continue;
    const KSVector2 between = ball->rb2D->position() - start;
    const FP reach = ballRedius + ball->coll->radius() + kStepDrift;
    // A ball that the cue ball rests against is pushed at once, by the solver rather than the pass.
    const bool against =
        KSVector2::Dot(between, between) <= reach * reach && KSVector2::Dot(between, path) > 0;
    const FP meets =
        against ? FP::Zero : Keelson::Physics2D::Collision::DiscsMeet(between, -path, reach, FP::Zero);
    if (meets < earliest) {
      first = ball.get();
      earliest = meets;
    }
  }
  return first;
}

// The ghost ball is where the cue ball, on its straight way, just touches the ball; at a graze that the
// floats put a hair past it, where it passes nearest.
void PlayerController::TouchExactly(Vector3 origin, Vector3 direction) {
  const Vector3 centre = hit.object->transform().Position();
  const float otherRadius = hit.collider->Reach();
  const float reach = ballRedius.AsFloat() + otherRadius;
  const Vector3 toCentre = centre - origin;
  const float along = Dot(toCentre, direction);
  const float offLine = std::min(toCentre.LengthSquared() - along * along, reach * reach);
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
