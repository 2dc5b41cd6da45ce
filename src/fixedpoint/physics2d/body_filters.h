/*
 * Holds a set of enum kinds as bits in one int, with nothing ignored at first.
 */
#pragma once

namespace lumen::Keelson::Physics2D {

// Values must stay distinct powers of two, since IgnoredKinds ors them together: ignoring 2 and 8
// stores 10.
enum class ControllerType {
  GravityController = 1,
  VelocityLimitController = 2,
  AbstractForceController = 4,
  BuoyancyController = 8,
};

enum class PhysicsLogicType { Explosion = 1 };

// The kinds of outside influence that leave a body alone.
template <typename Kind>
class IgnoredKinds {
 public:
  void Ignore(Kind kind) { flags_ |= static_cast<int>(kind); }
  void Restore(Kind kind) { flags_ &= ~static_cast<int>(kind); }
  bool IsIgnored(Kind kind) const { return (flags_ & static_cast<int>(kind)) != 0; }

 private:
  int flags_ = 0;
};

using ControllerFilter = IgnoredKinds<ControllerType>;
using PhysicsLogicFilter = IgnoredKinds<PhysicsLogicType>;

}  // namespace lumen::Keelson::Physics2D
