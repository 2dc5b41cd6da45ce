/*
 * Moves a body through one step: forces and drag change its velocity, then its position, then its
 * rotation. A body with a live, solid sphere travels in short moves and is pushed out of whatever
 * it meets; others move straight through. Each contact reflects the velocity and sets the spin to
 * match rolling.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/physics/physics.h"

namespace lumen {
namespace {

// A sphere that moves less than this share of its radius at a time cannot cross a thin wall.
constexpr float kLongestMove = 0.5f;
// Bounds the cost of a very fast body: 256 moves of half a radius cover 128 radii in a step, and
// beyond that each move grows longer.
constexpr int kMostMoves = 256;

}  // namespace

void RigidBody::AddImpulse(Vector3 impulse) {
  // `mass` must not be 0. An impulse of 6 on a mass of 2 adds 3 to the speed.
  velocity += impulse / mass;
  sleeping_ = false;
}

void RigidBody::Sleep() {
  velocity = {};
  angularVelocity = {};
  sleeping_ = true;
}

bool RigidBody::IsSleeping() const {
  // The velocities are public, so writing one directly wakes the body without a call.
  return sleeping_ && velocity == Vector3{} && angularVelocity == Vector3{};
}

void RigidBody::Advance(float seconds) {
  if (isKinematic || IsSleeping()) return;
  sleeping_ = false;
  if (useGravity) velocity += gravity * seconds;
  // Clamped so that strong drag stops the body instead of reversing it.
  velocity *= Clamp01(1 - drag * seconds);
  angularVelocity *= Clamp01(1 - angularDrag * seconds);

  const SphereCollider* sphere = object().Get<SphereCollider>();
  if (sphere && sphere->IsLive() && !sphere->isTrigger) {
    MoveAmongSolids(*sphere, seconds);
  } else {
    transform().SetPosition(transform().Position() + velocity * seconds);
  }
  if (angularVelocity != Vector3{})
    transform().RotateAbout(angularVelocity, angularVelocity.Length() * seconds * kRadiansToDegrees);
}

void RigidBody::MoveAmongSolids(const SphereCollider& sphere, float seconds) {
  const float radius = sphere.Reach();
  // With radius 0.5, speed 20 and 0.02 seconds, 0.4 / 0.25 = 1.6 is rounded up to 2 moves.
  const float moves = std::ceil(Clamp(velocity.Length() * seconds / (kLongestMove * radius), 1, kMostMoves));
  Vector3 centre = transform().Position();
  for (int i = 0; i < static_cast<int>(moves); ++i) {
    centre += velocity * (seconds / moves);
    for (const Collider* other : Physics::OverlapSphere(centre, radius)) {
      if (other->isTrigger || &other->object() == &object()) continue;
      // Asked anew for each collider, since an earlier push may have shifted the centre. It may
      // even have parted the two, and then the maximum below keeps the body from being pulled
      // back.
      const Vector3 point = other->ClosestPoint(centre);
      const Vector3 normal = (centre - point).Normalized();
      centre += normal * std::max(radius - Distance(centre, point), 0.0f);
      Bounce(normal, radius);
    }
  }
  transform().SetPosition(centre);
}

void RigidBody::Bounce(Vector3 normal, float radius) {
  const float approach = -Dot(velocity, normal);
  if (approach <= 0) return;
  // An approach of 4 with bounciness 0.5 adds 6 along the normal, so the body leaves at 2.
  // Sideways speed is kept.
  velocity += normal * (approach * (1 + bounciness));
  angularVelocity = Cross(normal, velocity) / radius;
}

}  // namespace lumen
