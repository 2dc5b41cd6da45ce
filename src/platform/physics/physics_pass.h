#pragma once

#include <span>

#include "platform/math/vector.h"

namespace lumen {

class Collider;
class SphereCollider;

// The float physics' share of a physics step, for the frame loop: moves the bodies, then reports the
// triggers.
class PhysicsPass {
 public:
  static void Run();

 private:
  // A sphere around a collider, which rules most pairs out cheaply.
  struct Bounds {
    Collider* collider;
    Vector3 centre;
    float reach;
  };

  static void ReportOverlaps(const Bounds& own, SphereCollider& sphere, std::span<const Bounds> all);
};

}  // namespace lumen
