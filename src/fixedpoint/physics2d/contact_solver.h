#pragma once

#include <array>
#include <span>
#include <vector>

#include "fixedpoint/physics2d/manifold.h"
#include "fixedpoint/physics2d/solver_data.h"

namespace lumen::Keelson::Physics2D {

class Contact;

// One touching point in the velocity solver. rA and rB lead to it from the centres of mass.
struct VelocityConstraintPoint {
  KSVector2 rA;
  KSVector2 rB;
  FP normalImpulse;
  FP tangentImpulse;
  FP normalMass;
  FP tangentMass;
  FP velocityBias;  // The speed at which the bodies should part.
};

// The two bodies of a constraint: where they are in the island and how readily they move.
struct ConstraintBodies {
  int indexA = 0;
  int indexB = 0;
  FP invMassA;
  FP invMassB;
  FP invIA;
  FP invIB;
};

// A contact in the velocity solver. After solving, its points hold the impulses that were applied.
struct ContactVelocityConstraint : ConstraintBodies {
  std::array<VelocityConstraintPoint, 2> points;
  int pointCount = 0;
  KSVector2 normal;
  Mat22 K;  // How an impulse at either of two points changes the speed at both.
  Mat22 normalMass;
  FP friction;
  FP dynamicFraction;
  FP restitution;
  FP tangentSpeed;
  int contactIndex = 0;
};

// A contact in the position solver.
struct ContactPositionConstraint : ConstraintBodies {
  Manifold manifold;
  KSVector2 localCenterA;
  KSVector2 localCenterB;
  FP radiusA;
  FP radiusB;
};

// Solves an island's contacts by sequential impulses, then pushes overlapping bodies apart.
class ContactSolver {
 public:
  void Reset(const SolverData& data, std::span<Contact* const> contacts, bool warmstarting);
  void InitializeVelocityConstraints();
  void WarmStart();
  void SolveVelocityConstraints();
  // Only the constraints from `first` to before `last`.
  void SolveVelocityConstraints(int first, int last);
  // Initialises the constraints from `first` to before `last` again, from the velocities as they are now,
  // each along the line of centres at which its bodies would come to touch, moving as they do.
  void InitializePressed(int first, int last);
  void StoreImpulses();

  // One pass each; they answer whether the overlap that they met was already tolerable.
  bool SolvePositionConstraints();
  // Moves only the two bodies of a time-of-impact event.
  bool SolveTOIPositionConstraints(int toiIndexA, int toiIndexB);

  const ContactVelocityConstraint& VelocityConstraint(int index) const { return _velocityConstraints[index]; }

 private:
  std::span<Position> _positions;
  std::span<Velocity> _velocities;
  std::span<Contact* const> _contacts;
  std::vector<ContactPositionConstraint> _positionConstraints;
  std::vector<ContactVelocityConstraint> _velocityConstraints;
};

}  // namespace lumen::Keelson::Physics2D
