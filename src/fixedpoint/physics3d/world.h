#pragma once

#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics3d/collision_system.h"
#include "fixedpoint/physics3d/islands.h"

namespace lumen::Keelson::Physics3D {

// All come on the thread that steps the world. A handler may add and remove bodies and constraints.
struct WorldEvents {
  template <typename... Args>
  using Event = Physics2D::Callbacks<void(Args...)>;

  // Begin comes in the step that detects a pair; Stay, with the contact that began it, before the detection
  // of each later step; End one step after its last contact broke, or when one of its bodies leaves.
  Event<const Contact&> BodiesBeginCollide, BodiesStayCollide, TriggerBeginCollide, TriggerStayCollide;
  // The trigger comes first.
  Event<RigidBody*, RigidBody*> BodiesEndCollide, TriggerEndCollide;
  // The contact is valid only until the handler removes a body.
  Event<Contact&> ContactCreated;

  Event<FP> PreStep, PostStep;
  Event<RigidBody*> AddedRigidBody, RemovedRigidBody, DeactivatedBody, ActivatedBody;
  Event<Constraint*> AddedConstraint, RemovedConstraint;
};

// A deterministic 3D world of rigid bodies: the same calls give the same bits on any machine. Wrong arguments
// throw std::invalid_argument and change nothing.
class World final : public IWorld {
 public:
  // Restarts the numbering of bodies and constraints, so make it before them.
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void AddBody(std::shared_ptr<RigidBody> body);
  // Ends its pairs and removes its constraints. A particle, or a body that is not here, is left alone.
  void RemoveBody(RigidBody* body);
  void AddConstraint(std::shared_ptr<Constraint> constraint);
  void RemoveConstraint(Constraint* constraint);
  // Removes everything, without End events.
  void Clear();

  void Step(FP timestep, bool multithread);
  // Takes the whole steps that the time allows and keeps the rest, but gives up after maxSteps + 1.
  void Step(FP totalTime, bool multithread, FP timestep, int maxSteps);

  // Below these speeds for that long, an island falls asleep, if AllowDeactivation is on.
  void SetInactivityThreshold(FP angularVelocity, FP linearVelocity, FP time);
  // Solver passes for an island of more than three bodies and constraints, and for a smaller one.
  void SetIterations(int iterations, int smallIterations);

  bool CanBodiesCollide(BodyPair pair) const;
  std::vector<IBody*> Bodies() const override;
  const auto& RigidBodies() const { return rigidBodies_; }
  const auto& Constraints() const { return constraints_; }
  std::vector<CollisionIsland> Islands();

  KSVector gravity;
  bool AllowDeactivation = false;
  ContactSettings contactSettings;
  WorldEvents events;
  CollisionSystemPersistentSAP CollisionSystem;
  ArbiterMap arbiterMap;
  ArbiterMap arbiterTriggerMap;
  // When set, it is asked about every pair.
  ICollisionFilter* physicsManager = nullptr;

 private:
  friend class WorldSnapshot;

  void Detach(RigidBody* body);
  void UpdateContacts(ArbiterMap& arbiters);
  void EndPair(ArbiterMap& arbiters, BodyPair pair);
  void ReportStays(ArbiterMap& arbiters, const WorldEvents::Event<const Contact&>& event);
  void CollisionDetected(BodyPair pair, Touch touch);
  void CheckDeactivation(FP timestep);
  bool HasRestedLongEnough(RigidBody& body, FP timestep) const;
  void SolveIslands(FP timestep, bool multithread);
  void Integrate(FP timestep, bool multithread);
  void RunPostSteps();

  HashList<std::shared_ptr<RigidBody>, NewestFirst> rigidBodies_;
  HashList<std::shared_ptr<Constraint>, NewestFirst> constraints_;
  // Kept until the next step, since the step under way may still point at them.
  std::vector<std::shared_ptr<RigidBody>> removedBodies_;

  FP inactiveAngularThresholdSq_ = FP::EN1;
  FP inactiveLinearThresholdSq_ = FP::EN1;
  FP deactivationTime_ = 2;
  int contactIterations_ = 6;
  int smallIterations_ = 3;
  FP accumulatedTime_;
};

}  // namespace lumen::Keelson::Physics3D
