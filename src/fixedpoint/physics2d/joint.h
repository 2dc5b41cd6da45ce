#pragma once

#include "fixedpoint/physics2d/solver_data.h"
#include "fixedpoint/physics2d/user_data.h"

namespace lumen::Keelson::Physics2D {

class Body;
class Joint;

// A joint's link in the joint list of one of its bodies.
struct JointEdge {
  Physics2D::Joint* Joint = nullptr;
  Body* Other = nullptr;
  JointEdge* Next = nullptr;
  JointEdge* Prev = nullptr;
};

// A constraint between two bodies, as the world and the island see it. A joint without body B ties body A to
// a place in the world.
class Joint {
 public:
  virtual ~Joint() = default;
  Joint(const Joint&) = delete;
  Joint& operator=(const Joint&) = delete;

  virtual void InitVelocityConstraints(const SolverData& data) = 0;
  virtual void SolveVelocityConstraints(const SolverData& data) = 0;
  // Answers whether the error was within tolerance.
  virtual bool SolvePositionConstraints(const SolverData& data) = 0;
  // Called after each velocity pass; a joint that is strained too much disables itself here.
  virtual void Validate(FP inv_dt) = 0;
  // For joints that keep points in world coordinates.
  virtual void ShiftOrigin(KSVector2 /*newOrigin*/) {}

  Body* const BodyA;
  Body* const BodyB;
  bool Enabled = true;
  bool CollideConnected = false;
  bool IslandFlag = false;
  UserDataPtr UserData;
  JointEdge EdgeA;
  JointEdge EdgeB;

 protected:
  Joint(Body* bodyA, Body* bodyB) : BodyA(bodyA), BodyB(bodyB) {}
};

}  // namespace lumen::Keelson::Physics2D
