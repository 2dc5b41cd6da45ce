#pragma once

#include <vector>

#include "fixedpoint/physics2d/vertices.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

// A body of convex pieces that falls apart after a hard enough knock. The world only lists it: whoever steps
// the world calls Update between steps.
class BreakableBody {
 public:
  BreakableBody(World& world, const std::vector<Vertices>& pieces, FP density, KSVector2 position);
  ~BreakableBody();
  BreakableBody(const BreakableBody&) = delete;
  BreakableBody& operator=(const BreakableBody&) = delete;

  // Has the next Update break the body.
  void Break() { Broken = true; }
  // Replaces a broken body by one body for each piece, moving as that piece did.
  void Update();

  Body* const MainBody;
  std::vector<Body*> Fragments;
  // The largest contact impulse that it survives.
  FP Strength = 500;
  bool Broken = false;

 private:
  void WeighImpact(const Contact& contact);

  World& world_;
  // The world's contact handler outlives this object; it reaches it only through this.
  std::shared_ptr<BreakableBody*> self_ = std::make_shared<BreakableBody*>(this);
};

}  // namespace lumen::Keelson::Physics2D
