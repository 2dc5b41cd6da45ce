#include "fixedpoint/physics2d/toolkit/explosions.h"

#include <algorithm>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"

namespace lumen::Keelson::Physics2D {

bool PhysicsLogic::IsActiveOn(const Body& body) const {
  return body.IsDynamic() && body.Enabled() && !body.PhysicsLogicFilter.IsIgnored(type_);
}

std::vector<PhysicsLogic::Push> SimpleExplosion::Activate(KSVector2 position, FP radius, FP impulse) {
  std::vector<Push> pushes;
  const auto push = [&](Fixture* fixture) {
    Body* body = fixture->Body;
    const KSVector2 offset = body->WorldCenter() - position;
    const bool pushed = std::ranges::find(pushes, body, &Push::body) != pushes.end();
    if (!pushed && IsActiveOn(*body) && offset.magnitude() < radius) {
      pushes.push_back({body, (impulse * (FP::One - offset.magnitude() / radius)) * offset.normalized()});
      body->ApplyLinearImpulse(pushes.back().impulse, body->WorldCenter());
    }
    return true;
  };
  world_.QueryAABB(push, AABB::Around(position).Widened(radius));
  return pushes;
}

std::vector<PhysicsLogic::Push> RealExplosion::Activate(KSVector2 position, FP radius, FP impulse) {
  std::vector<Push> pushes;
  for (int ray = 0; ray < RayCount; ++ray) {
    const KSVector2 direction = MathUtils::Mul(Rot(FP::PiTimes2 * ray / RayCount), KSVector2::right);
    Body* nearest = nullptr;
    FP reach = 1;
    const auto hit = [&](Fixture* fixture, KSVector2, KSVector2, FP fraction) {
      if (fixture->IsSensor()) return FP(-1);
      nearest = fixture->Body;
      return reach = fraction;
    };
    world_.RayCast(hit, position, position + radius * direction);
    if (!nearest || !IsActiveOn(*nearest)) continue;

    const KSVector2 share = (impulse * (FP::One - reach) / RayCount) * direction;
    nearest->ApplyLinearImpulse(share, position + (radius * reach) * direction);
    auto total = std::ranges::find(pushes, nearest, &Push::body);
    if (total == pushes.end()) total = pushes.insert(total, {nearest});
    total->impulse += share;
  }
  return pushes;
}

}  // namespace lumen::Keelson::Physics2D
