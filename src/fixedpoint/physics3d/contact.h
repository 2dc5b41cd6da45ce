#pragma once

#include <map>
#include <vector>

#include "fixedpoint/physics3d/convex_tests.h"
#include "fixedpoint/physics3d/rigid_body.h"

namespace lumen::Keelson::Physics3D {

struct ContactSettings {
  enum class MaterialCoefficientMixingType { TakeMaximum, TakeMinimum, UseAverage };

  // The speed at which overlap is pushed out: a share of it in each step, up to a limit.
  FP maximumBias = 10;
  FP bias = 0.25;
  FP minVelocity = FP::EN3;
  FP allowedPenetration = FP::EN2;
  FP breakThreshold = FP::EN2;
  MaterialCoefficientMixingType materialMode = MaterialCoefficientMixingType::UseAverage;
};

// A point at which two bodies touch. It keeps its impulses from step to step, as the solver's first guess.
class Contact {
 public:
  Contact(BodyPair bodies, const Touch& touch, const ContactSettings& settings);

  // Takes a newly detected point and keeps the impulses.
  void Replace(const Touch& touch);
  // Follows the bodies to their present poses. Tells whether they still touch here.
  bool UpdatePosition(const ContactSettings& settings);
  void PrepareForIteration(FP timestep, const ContactSettings& settings);
  void Iterate(const ContactSettings& settings);

  // That of body 2's point less that of body 1's.
  KSVector CalculateRelativeVelocity() const;

  RigidBody* body1;
  RigidBody* body2;
  // On each body, in the world.
  KSVector p1;
  KSVector p2;
  // From each body's centre, along the world's axes, as of the last detection.
  KSVector relativePos1;
  KSVector relativePos2;
  // From body 1 towards body 2.
  KSVector normal;
  KSVector tangent;
  FP penetration;
  FP accumulatedNormalImpulse;
  FP accumulatedTangentImpulse;
  // A listener may change these.
  FP staticFriction;
  FP dynamicFriction;
  FP restitution;

 private:
  FP EffectiveMass(const KSVector& direction) const;
  void ChooseBounce(FP normalSpeed, FP timestep, const ContactSettings& settings);
  void Apply(FP normalImpulse, FP tangentImpulse);

  // In each body's own frame.
  KSVector realRelPos1_;
  KSVector realRelPos2_;
  bool treatBody1AsStatic_;
  bool treatBody2AsStatic_;
  FP massNormal_;
  FP massTangent_;
  FP friction_;
  FP restitutionBias_;
  FP lostSpeculativeBounce_;
  FP speculativeVelocity_;
  FP lastTimeStep_ = FP::PositiveInfinity;
};

// The up to four contacts of one touching pair.
struct Arbiter : BodyPair {
  Arbiter(BodyPair bodies, const Touch& touch, const ContactSettings& settings);

  // Null when the touch only took the place of a known contact.
  Contact* AddContact(const Touch& touch, const ContactSettings& settings);

  std::vector<Contact> contactList;
  // A copy of the contact that began the pair, for the events.
  Contact beginning;
};

// The arbiters of a world, walked in the order in which they were added. A copy is a snapshot.
class ArbiterMap {
 public:
  // In either order of the pair. Null without one.
  Arbiter* LookUpArbiter(BodyPair pair);
  Arbiter& Add(const Arbiter& arbiter);
  void Remove(BodyPair pair);

  // Safe to walk while arbiters come and go.
  std::vector<BodyPair> Pairs() const;
  // In the order of their pairs, which is the solver's.
  std::vector<Arbiter*> Sorted();

 private:
  std::map<std::uint64_t, Arbiter> bySerial_;
  std::map<BodyPair, std::uint64_t> serials_;
  std::uint64_t added_ = 0;
};

}  // namespace lumen::Keelson::Physics3D
