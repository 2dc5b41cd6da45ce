/*
 * Answers which colliders of the 2D world touch a given shape. Each public query builds a Probe, a
 * shape with a world position, and hands it to First or All, which both go through OverlapGeneric.
 * That takes the world lock, lets FindBodies put a temporary sensor body into the current
 * manager's world, and maps the bodies found back to their colliders. Circle casts take the same
 * path, with the whole sweep turned into one capsule.
 */
#include "fixedpoint/components/ks_physics2d.h"

#include <stdexcept>

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/physics2d/body_factory.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/polygon_tools.h"

namespace lumen::Keelson {

KSRaycastHit2D::KSRaycastHit2D(KSCollider2D& hit)
    : collider(hit), rigidbody(hit.attachedRigidbody()), transform(hit.ksTransform()) {}

namespace KSPhysics2D {
namespace {

namespace PolygonTools = Physics2D::PolygonTools;
using Mode = Physics2D::BodySpecialSensor;
using Colliders = std::vector<KSCollider2D*>;

// A shape at a place in the world.
struct Probe {
  std::unique_ptr<Physics2D::Shape> shape;
  KSVector2 position;
};

Probe Circle(KSVector2 point, FP radius) {
  return {std::make_unique<Physics2D::CircleShape>(radius, 1), point};
}

Probe Polygon(KSVector2 point, const Physics2D::Vertices& vertices) {
  return {std::make_unique<Physics2D::PolygonShape>(vertices, 1), point};
}

Probe TurnedPolygon(KSVector2 point, Physics2D::Vertices vertices, FP angle) {
  // Callers give clockwise degrees; the minus makes them counter-clockwise radians, so 90 becomes
  // about -1.57.
  PolygonTools::TransformVertices(vertices, point, -angle * FP::Deg2Rad);
  return Polygon(point, vertices);
}

Probe Area(KSVector2 a, KSVector2 b) {
  // Corners are relative to the middle because the sensor body is itself placed there. For a (0,
  // 0) and b (4, 2) the middle is (2, 1) and the corners run (-2, -1), (2, -1), (2, 1), (-2, 1).
  const KSVector2 middle = (a + b) * FP::Half;
  return Polygon(middle,
                 {a - middle, KSVector2(b.x, a.y) - middle, b - middle, KSVector2(a.x, b.y) - middle});
}

Probe Box(KSVector2 point, KSVector2 size, FP angle) {
  return TurnedPolygon(point, PolygonTools::CreateRectangle(size.x * FP::Half, size.y * FP::Half), angle);
}

Probe Capsule(KSVector2 point, KSVector2 size, KSCapsuleDirection2D direction, FP angle) {
  constexpr int kEdgesPerEnd = 8;
  // The capsule is built standing, so a lying one swaps its sides and takes a further quarter
  // turn: size (6, 2) at 0 degrees becomes (2, 6) at 90, with radius 1.
  if (direction == KSCapsuleDirection2D::HORIZONTAL) {
    std::swap(size.x, size.y);
    angle += 90;
  }
  const FP radius = size.x * FP::Half;
  return TurnedPolygon(point, PolygonTools::CreateCapsule(size.y, radius, kEdgesPerEnd, radius, kEdgesPerEnd),
                       angle);
}

// Stands in for the sweep with a capsule that reaches one radius past each end of the path. Radius
// 1 over distance 4 to the right from (0, 0) asks for centre (2, 0) and size (6, 2). At distance 0
// the capsule would be no longer than it is wide, which Capsule does not allow.
Probe SweptCircle(KSVector2 origin, FP radius, KSVector2 direction, FP distance) {
  if (distance + radius > FP::MaxValue) distance = FP::MaxValue - radius;
  direction.Normalize();
  const KSVector2 half = direction * distance * FP::Half;
  const FP angle = KSVector2::Angle(direction, KSVector2::right);
  // Angle gives the size of the turn without its side, so the sign is chosen here: straight down
  // is 90 clockwise, straight up is -90.
  const bool downward = direction.y < 0 || (direction.y == 0 && direction.x > 0);
  return Capsule(origin + half, {distance + radius * 2, radius * 2}, KSCapsuleDirection2D::HORIZONTAL,
                 downward ? angle : -angle);
}

// Puts a query body into the world for just as long as it takes the pair search to fill its results.
std::vector<Physics2D::Body*> FindBodies(Physics2D::World& world, const Probe& probe, Mode mode) {
  Physics2D::Body* sensor = Physics2D::BodyFactory::CreateBody(world);
  sensor->CreateFixture(*probe.shape);
  sensor->SetIsSensor(true);
  sensor->SetCollidesWith(Physics2D::Category::All);
  sensor->SetSpecialSensor(mode);
  // Placed last, once the fixture, flags and mode are set, because the results are read straight
  // after, with no step between.
  sensor->SetPosition(probe.position);
  // Copied before the sensor is freed, since the list belongs to it.
  std::vector<Physics2D::Body*> found = sensor->_specialSensorResults;
  world.RemoveBody(sensor);
  world.ProcessRemovedBodies();
  world.FreeRemovedBody(sensor);
  return found;
}

Colliders OverlapGeneric(const Probe& probe, Mode mode) {
  const WorldLock lock;
  const auto manager = Physics2DWorldManager::instance;
  if (!manager) throw std::logic_error("There is no 2D world to query");
  Colliders colliders;
  for (Physics2D::Body* body : FindBodies(*manager->world, probe, mode)) {
    const SceneObject* object = manager->GetGameObject(body);
    if (KSCollider2D* collider = object ? object->Get<KSCollider2D>() : nullptr)
      colliders.push_back(collider);
  }
  return colliders;
}

Colliders All(const Probe& probe) { return OverlapGeneric(probe, Mode::ActiveAll); }

KSCollider2D* First(const Probe& probe) {
  const Colliders colliders = OverlapGeneric(probe, Mode::ActiveOnce);
  return colliders.empty() ? nullptr : colliders.front();
}

}  // namespace

KSCollider2D* OverlapCircle(KSVector2 point, FP radius) { return First(Circle(point, radius)); }

Colliders OverlapCircleAll(KSVector2 point, FP radius) { return All(Circle(point, radius)); }

KSCollider2D* OverlapArea(KSVector2 pointA, KSVector2 pointB) { return First(Area(pointA, pointB)); }

Colliders OverlapAreaAll(KSVector2 pointA, KSVector2 pointB) { return All(Area(pointA, pointB)); }

KSCollider2D* OverlapBox(KSVector2 point, KSVector2 size, FP angle) { return First(Box(point, size, angle)); }

Colliders OverlapBoxAll(KSVector2 point, KSVector2 size, FP angle) { return All(Box(point, size, angle)); }

KSCollider2D* OverlapCapsule(KSVector2 point, KSVector2 size, KSCapsuleDirection2D direction, FP angle) {
  return First(Capsule(point, size, direction, angle));
}

Colliders OverlapCapsuleAll(KSVector2 point, KSVector2 size, KSCapsuleDirection2D direction, FP angle) {
  return All(Capsule(point, size, direction, angle));
}

std::optional<KSRaycastHit2D> CircleCast(KSVector2 origin, FP radius, KSVector2 direction, FP distance,
                                         KSVector2& contactPoint) {
  contactPoint = KSVector2::zero;
  // This is an overlap test, so a collider already touched at the origin counts as hit.
  KSCollider2D* collider = First(SweptCircle(origin, radius, direction, distance));
  return collider ? std::make_optional<KSRaycastHit2D>(*collider) : std::nullopt;
}

std::vector<KSRaycastHit2D> CircleCastAll(KSVector2 origin, FP radius, KSVector2 direction, FP distance) {
  std::vector<KSRaycastHit2D> hits;
  for (KSCollider2D* collider : All(SweptCircle(origin, radius, direction, distance)))
    hits.emplace_back(*collider);
  return hits;
}

}  // namespace KSPhysics2D
}  // namespace lumen::Keelson
