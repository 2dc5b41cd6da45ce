#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/contact_manager.h"
#include "fixedpoint/physics2d/island.h"
#include "fixedpoint/physics2d/time_of_impact.h"
#include "fixedpoint/physics2d/user_data.h"
#include "fixedpoint/physics_interfaces.h"

namespace lumen::Keelson::Physics2D {

class BreakableBody;

// A deterministic world of rigid bodies: the same calls in the same order give the same bits on any machine.
// The order in which bodies are added and moved is part of that input. Bodies and joints enter and leave only
// at the Process calls, never during Step. Destroying a world raises no events.
class World final : public IWorld {
 public:
  // Answers the fraction to cut the ray to: 0 ends the cast, 1 goes on, a negative value ignores this hit.
  using RayCastCallback = std::function<FP(Fixture*, KSVector2 point, KSVector2 normal, FP fraction)>;

  explicit World(KSVector2 gravity);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void Step(FP dt);
  void ClearForces();

  std::vector<IBody*> Bodies() const override;
  // Makes a static body and queues it with AddBody.
  Body* NewBody(KSVector2 position, FP rotation, UserDataPtr userData);
  void AddBody(Body* body);
  void RemoveBody(Body* body);
  void ProcessAddedBodies();
  void ProcessRemovedBodies();
  // Frees a removed body before the world goes. Only for one that nothing points to, such as a query's.
  void FreeRemovedBody(Body* body);

  void AddJoint(std::shared_ptr<Joint> joint);
  void RemoveJoint(Joint* joint);
  void ProcessAddedJoints();
  void ProcessRemovedJoints();
  void ProcessChanges();

  void AddController(std::shared_ptr<Controller> controller);
  void RemoveController(Controller* controller);
  void AddBreakableBody(std::shared_ptr<BreakableBody> breakableBody);
  void RemoveBreakableBody(BreakableBody* breakableBody);

  // Removes everything.
  void Clear();
  // Takes over another world's bodies, joints, contacts, contact handlers and gravity, and leaves that world
  // with this one's.
  void Update(World& other);

  // Calls back for each fixture whose fat box overlaps `aabb`, until the callback answers false.
  void QueryAABB(const std::function<bool(Fixture*)>& callback, const AABB& aabb);
  // Hits come in no particular order.
  void RayCast(const RayCastCallback& callback, KSVector2 point1, KSVector2 point2);
  Fixture* TestPoint(KSVector2 point);
  std::vector<Fixture*> TestPointAll(KSVector2 point);
  // Moves everything by -newOrigin.
  void ShiftOrigin(KSVector2 newOrigin);
  int ProxyCount() const { return ContactManager.BroadPhase.ProxyCount(); }

  KSVector2 Gravity;
  bool Enabled = true;
  std::vector<Body*> BodyList;
  std::vector<std::shared_ptr<Joint>> JointList;
  std::vector<std::shared_ptr<Controller>> ControllerList;
  std::vector<std::shared_ptr<BreakableBody>> BreakableBodyList;
  Physics2D::ContactManager ContactManager;
  Physics2D::Island Island;

  BodyDelegate BodyAdded;
  BodyDelegate BodyRemoved;  // Not raised for query bodies.
  FixtureDelegate FixtureAdded;
  FixtureDelegate FixtureRemoved;
  JointDelegate JointAdded;
  JointDelegate JointRemoved;
  ControllerDelegate ControllerAdded;
  ControllerDelegate ControllerRemoved;

  // Raw state, for the engine and for snapshots.
  ContactPool _contactPool;
  TOIInput _input;
  FP _invDt0;
  bool _stepComplete = false;
  bool _worldHasNewFixture = false;

 private:
  bool Holds(Body* body) const;
  void Dismantle(Body* body);

  void Solve(const TimeStep& step);
  void ClearIslandMarks();
  void GatherIsland(Body* seed);
  void Reach(Body* body);

  void SolveTOI(const TimeStep& step);
  void ResetImpacts();
  Contact* FindFirstImpact();
  void ComputeImpact(Contact* contact);
  void SolveImpact(Contact* contact, const TimeStep& step);
  void GatherImpactNeighbours(Body* body, FP alpha);
  void GatherBlow(FP alpha, FP struckSince, FP end);
  void JoinBlow(Contact* contact, Body* other, FP alpha);
  void GatherPressed(FP alpha, FP reach);

  std::vector<std::unique_ptr<Body>> ownedBodies_;  // Removed ones too.
  std::vector<Body*> _stack;
  std::vector<Body*> _bodyAddList;
  std::vector<Body*> _bodyRemoveList;
  std::vector<std::shared_ptr<Joint>> _jointAddList;
  std::vector<Joint*> _jointRemoveList;
};

}  // namespace lumen::Keelson::Physics2D
