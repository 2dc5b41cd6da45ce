/*
 * Owns the bodies and constraints and advances them in time. A step first refreshes the known
 * contacts and reports the lasting ones, then takes in newly detected touches. After that it
 * settles which islands sleep, adds forces to the velocities, solves the islands, moves the bodies
 * and runs the post-steps. Event listeners are called in between and may remove bodies, so the
 * code looks pairs and bodies up again after such calls. Solving and moving can be spread over
 * threads, while the events raised here stay on the calling thread.
 */
#include "fixedpoint/physics3d/world.h"

#include <stdexcept>

#include "fixedpoint/physics3d/thread_manager.h"

namespace lumen::Keelson::Physics3D {
namespace {

void Require(bool condition, const char* complaint) {
  if (!condition) throw std::invalid_argument(complaint);
}

bool Ties(const Constraint& constraint, const RigidBody* body) {
  return constraint.body1 == body || constraint.body2 == body;
}

}  // namespace

World::World() { RigidBody::instanceCount = Constraint::instanceCount = 0; }

void World::AddBody(std::shared_ptr<RigidBody> body) {
  Require(body != nullptr, "body can't be null.");
  Require(!rigidBodies_.Contains(body), "The body was already added to the world.");
  events.AddedRigidBody(body.get());
  CollisionSystem.broadPhase.AddEntity(body.get());
  rigidBodies_.Add(body);
}

void World::RemoveBody(RigidBody* body) {
  if (!body->isParticle) Detach(body);
}

void World::Detach(RigidBody* body) {
  const auto member =
      std::ranges::find_if(rigidBodies_, [&](const auto& held) { return held.get() == body; });
  if (member == rigidBodies_.end()) return;
  // Keeps the body alive until the next step begins, since a removal by a listener in mid-step
  // leaves raw pointers to it in the detected pairs.
  removedBodies_.push_back(*member);
  rigidBodies_.Remove(body);

  for (ArbiterMap* arbiters : {&arbiterMap, &arbiterTriggerMap}) {
    for (const BodyPair pair : arbiters->Pairs()) {
      if (pair.Holds(body)) EndPair(*arbiters, pair);
    }
  }
  // Loops over a copy, because RemoveConstraint changes constraints_ itself.
  for (const auto constraints = constraints_; const auto& constraint : constraints) {
    if (Ties(*constraint, body)) RemoveConstraint(constraint.get());
  }
  CollisionSystem.broadPhase.RemoveEntity(body);
  events.RemovedRigidBody(body);
}

void World::AddConstraint(std::shared_ptr<Constraint> constraint) {
  Require(constraints_.Add(constraint), "The constraint was already added to the world.");
  events.AddedConstraint(constraint.get());
}

void World::RemoveConstraint(Constraint* constraint) {
  // The world may be its last owner.
  const auto keptAlive = constraints_;
  if (constraints_.Remove(constraint)) events.RemovedConstraint(constraint);
}

void World::Clear() {
  // Emptied first, so that Detach finds no pairs to end and raises no end-of-contact events.
  arbiterMap = arbiterTriggerMap = {};
  while (rigidBodies_.Count() > 0) Detach(rigidBodies_[0].get());
  while (constraints_.Count() > 0) RemoveConstraint(constraints_[0].get());
}

void World::SetInactivityThreshold(FP angularVelocity, FP linearVelocity, FP time) {
  Require(angularVelocity > 0, "Angular velocity threshold has to be larger than zero");
  Require(linearVelocity > 0, "Linear velocity threshold has to be larger than zero");
  Require(time > 0, "Deactivation time threshold has to be larger than zero");
  inactiveAngularThresholdSq_ = angularVelocity * angularVelocity;
  inactiveLinearThresholdSq_ = linearVelocity * linearVelocity;
  deactivationTime_ = time;
}

void World::SetIterations(int iterations, int smallIterations) {
  Require(iterations >= 1 && smallIterations >= 1,
          "The number of collision iterations has to be larger than zero");
  contactIterations_ = iterations;
  smallIterations_ = smallIterations;
}

bool World::CanBodiesCollide(BodyPair pair) const {
  const RigidBody& a = *pair.body1;
  const RigidBody& b = *pair.body2;
  if (a.disabled || b.disabled) return false;
  if (physicsManager && !physicsManager->IsCollisionEnabled(pair.body1, pair.body2)) return false;
  if (a.IsStaticNonKinematic() && b.IsStaticNonKinematic()) return false;
  // SetIsKinematic makes a body static as well, so this refuses kinematic against kinematic as
  // well as kinematic against static. A trigger on either side lets the pair through, as it
  // reports overlaps without pushing.
  return a.isColliderOnly || b.isColliderOnly ||
         !((a.isKinematic && b.isStatic) || (b.isKinematic && a.isStatic));
}

std::vector<IBody*> World::Bodies() const {
  std::vector<IBody*> bodies;
  for (const auto& body : rigidBodies_) bodies.push_back(body.get());
  return bodies;
}

std::vector<CollisionIsland> World::Islands() {
  std::vector<Constraint*> constraints;
  for (const auto& constraint : constraints_) constraints.push_back(constraint.get());
  return CollisionIsland::Find(arbiterMap.Sorted(), constraints);
}

void World::Step(FP totalTime, bool multithread, FP timestep, int maxSteps) {
  accumulatedTime_ += totalTime;
  // The time must exceed a timestep, not just equal it: 0.5 at a timestep of 0.25 runs one step
  // and leaves 0.25 for the next call. Once steps reaches maxSteps the rest is dropped, so a long
  // frame can't pile up more and more work.
  for (int steps = 0; accumulatedTime_ > timestep; ++steps) {
    Step(timestep, multithread);
    accumulatedTime_ = steps < maxSteps ? accumulatedTime_ - timestep : FP::Zero;
  }
}

void World::Step(FP timestep, bool multithread) {
  if (timestep == 0) return;
  Require(timestep > 0, "The timestep can't be negative.");
  removedBodies_.clear();
  events.PreStep(timestep);

  UpdateContacts(arbiterMap);
  UpdateContacts(arbiterTriggerMap);
  // Comes before detection, so a pair that first touches in this step isn't also reported as
  // staying.
  ReportStays(arbiterMap, events.BodiesStayCollide);
  ReportStays(arbiterTriggerMap, events.TriggerStayCollide);
  for (const auto& [pair, touch] :
       CollisionSystem.Detect(multithread, [&](BodyPair pair) { return CanBodiesCollide(pair); })) {
    // A listener called for an earlier pair may have removed either body.
    if (rigidBodies_.Contains(pair.body1) && rigidBodies_.Contains(pair.body2))
      CollisionDetected(pair, touch);
  }

  // Comes before IntegrateForces, so the rest test sees velocities without this step's gravity,
  // which even a body lying still gains anew.
  if (AllowDeactivation) CheckDeactivation(timestep);
  for (const auto& body : rigidBodies_) body->IntegrateForces(timestep, gravity);
  SolveIslands(timestep, multithread);
  Integrate(timestep, multithread);
  RunPostSteps();
  events.PostStep(timestep);
}

// An arbiter that loses its last contact here gets one more step in which to be detected again.
void World::UpdateContacts(ArbiterMap& arbiters) {
  std::vector<BodyPair> ended;
  for (const BodyPair pair : arbiters.Pairs()) {
    std::vector<Contact>& contacts = arbiters.LookUpArbiter(pair)->contactList;
    if (contacts.empty()) ended.insert(ended.begin(), pair);
    // Nothing holds a body at a trigger's surface, so a cached point would only sink deeper as it passes.
    if (&arbiters == &arbiterTriggerMap && CanBodiesCollide(pair)) contacts.clear();
    for (auto contact = contacts.begin(); contact != contacts.end();) {
      contact = contact->UpdatePosition(contactSettings) ? contact + 1 : contacts.erase(contact);
    }
  }
  // Left until after the loop, because EndPair changes the map and calls listeners.
  for (const BodyPair pair : ended) EndPair(arbiters, pair);
}

void World::EndPair(ArbiterMap& arbiters, BodyPair pair) {
  // A listener for an earlier pair may have ended this one already; its end must not be reported
  // twice.
  if (!arbiters.LookUpArbiter(pair)) return;
  arbiters.Remove(pair);
  if (&arbiters == &arbiterMap) return events.BodiesEndCollide(pair.body1, pair.body2);
  if (!pair.body1->isColliderOnly) std::swap(pair.body1, pair.body2);
  events.TriggerEndCollide(pair.body1, pair.body2);
}

void World::ReportStays(ArbiterMap& arbiters, const WorldEvents::Event<const Contact&>& event) {
  if (!event) return;
  std::vector<BodyPair> pairs = arbiters.Pairs();
  std::sort(pairs.begin(), pairs.end());
  for (const BodyPair pair : pairs) {
    // Looked up afresh, since an earlier listener may have ended the pair. The listener gets a
    // copy of the first contact, which stays valid even if it removes the arbiter.
    if (const Arbiter* arbiter = arbiters.LookUpArbiter(pair)) event(Contact(arbiter->beginning));
  }
}

void World::CollisionDetected(BodyPair pair, Touch touch) {
  const bool isTrigger = pair.body1->isColliderOnly || pair.body2->isColliderOnly;
  ArbiterMap& arbiters = isTrigger ? arbiterTriggerMap : arbiterMap;
  Contact* created = nullptr;
  if (Arbiter* known = arbiters.LookUpArbiter(pair)) {
    // The arbiter keeps the order in which its bodies first met. A touch found the other way round
    // has its points swapped and its normal reversed to match.
    if (known->body1 != pair.body1) touch = {touch.point2, touch.point1, -touch.normal, touch.penetration};
    created = known->AddContact(touch, contactSettings);
  } else {
    // Copied out of the map, because the listener may remove the arbiter; hence also the second
    // lookup below.
    const Contact beginning = arbiters.Add(Arbiter(pair, touch, contactSettings)).beginning;
    (isTrigger ? events.TriggerBeginCollide : events.BodiesBeginCollide)(beginning);
    if (Arbiter* survivor = arbiters.LookUpArbiter(pair)) created = &survivor->contactList.front();
  }
  if (created && !isTrigger) events.ContactCreated(*created);
}

bool World::HasRestedLongEnough(RigidBody& body, FP timestep) const {
  const bool rests = body.AllowDeactivation &&
                     body.angularVelocity.sqrMagnitude() < inactiveAngularThresholdSq_ &&
                     body.linearVelocity.sqrMagnitude() < inactiveLinearThresholdSq_;
  // A single restless step starts the count again. With a timestep of 0.25 and a threshold of 0.5,
  // the second resting step in a row is enough. A body that disallows deactivation stays at zero
  // and so keeps its whole island awake.
  body.inactiveTime = rests ? body.inactiveTime + timestep : FP::Zero;
  return body.inactiveTime >= deactivationTime_;
}

void World::CheckDeactivation(FP timestep) {
  for (const CollisionIsland& island : Islands()) {
    bool awake = false;
    // Uses |= and not a short-circuiting ||, because HasRestedLongEnough also advances the timer
    // of the body it tests and must run for all of them.
    for (RigidBody* body : island.bodies) awake |= !HasRestedLongEnough(*body, timestep);
    for (RigidBody* body : island.bodies) {
      if (body->isActive == awake) continue;
      body->SetIsActive(awake);
      (awake ? events.ActivatedBody : events.DeactivatedBody)(body);
    }
  }
}

void World::SolveIslands(FP timestep, bool multithread) {
  constexpr size_t kSmallIsland = 3;
  const std::vector<CollisionIsland> islands = Islands();
  ThreadManager::ForEach(multithread, islands.size(), [&](size_t i) {
    // Two bodies with one constraint make 3 and count as small; a second constraint makes 4 and
    // brings the full number of iterations.
    const bool isSmall = islands[i].bodies.size() + islands[i].constraints.size() <= kSmallIsland;
    islands[i].Solve(timestep, isSmall ? smallIterations_ : contactIterations_, contactSettings);
  });
}

void World::Integrate(FP timestep, bool multithread) {
  ThreadManager::ForEach(multithread, rigidBodies_.Count(), [&](size_t i) {
    RigidBody& body = *rigidBodies_[static_cast<int>(i)];
    if (!body.isActive || body.isStatic) return;
    body.IntegratePose(timestep);
    // IntegratePose has just rebuilt the box, so the sweep is added to a fresh one and doesn't
    // build up over the steps.
    if (CollisionSystem.speculativeContacts || body.EnableSpeculativeContacts)
      body.SweptExpandBoundingBox(timestep);
  });
}

void World::RunPostSteps() {
  for (const auto& body : rigidBodies_) {
    body->PostStep();
    for (const auto& constraint : constraints_) {
      // A constraint between two bodies of this world is reached once through each of them, so its
      // PostStep must bear a second call in the same step.
      if (Ties(*constraint, body.get())) constraint->PostStep();
    }
  }
}

}  // namespace lumen::Keelson::Physics3D
