#pragma once

#include "fixedpoint/math/fp.h"
#include "fixedpoint/physics2d/body_filters.h"

namespace lumen::Keelson::Physics2D {

class World;

// A rule that pushes or limits the bodies of a world. The world only lists its controllers: whoever steps it
// calls Update.
class Controller {
 public:
  virtual ~Controller() = default;
  virtual void Update(FP dt) = 0;

  const ControllerType Type;
  bool Enabled = true;
  Physics2D::World* World = nullptr;  // Set while a world lists the controller.

 protected:
  explicit Controller(ControllerType type) : Type(type) {}
};

}  // namespace lumen::Keelson::Physics2D
