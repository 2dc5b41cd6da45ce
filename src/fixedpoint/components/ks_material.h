#pragma once

#include "fixedpoint/math/fp.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

// The surface of the collider beside it, read whenever that collider makes a body.
class KSMaterial : public Component {
 public:
  FP friction = 0.25;
  // In 2D, the share of their speed that two bodies lose when they first touch; the larger of the two counts.
  FP dynamicFriction = 0.25;
  FP restitution;
};

}  // namespace lumen::Keelson
