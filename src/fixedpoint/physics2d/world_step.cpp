// One step of a world: contacts, islands, then the search for new pairs.

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/joint.h"
#include "fixedpoint/physics2d/settings.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

void World::Step(FP dt) {
  if (!Enabled) return;
  const TimeStep step{.dt = dt, .dtRatio = _invDt0 * dt, .inv_dt = dt > 0 ? FP::One / dt : FP::Zero};
  ContactManager.Collide();
  Solve(step);
  if (Settings::ContinuousPhysics) SolveTOI(step);
  ClearForces();
  _invDt0 = step.inv_dt;
}

void World::ClearForces() {
  for (Body* body : BodyList) {
    body->_force = KSVector2::zero;
    body->_torque = 0;
  }
}

void World::Solve(const TimeStep& step) {
  ClearIslandMarks();
  // Seeds go from the last body to the first. The list is read by index, because a handler may shorten it.
  for (std::size_t i = BodyList.size(); i-- > 0;) {
    if (i >= BodyList.size()) continue;
    Body* seed = BodyList[i];
    if (seed->_island || !seed->IsActive() || !seed->_enabled) continue;
    GatherIsland(seed);
    Island.Solve(step, Gravity);
    // A static body belongs to every island that touches it.
    for (int member = 0; member < Island.BodyCount; ++member) {
      if (Island.Bodies[member]->IsStatic()) Island.Bodies[member]->_island = false;
    }
  }

  for (Body* body : BodyList) {
    if (body->_island && !body->IsStatic()) body->SynchronizeFixtures();
  }
  ContactManager.FindNewContacts();
}

void World::ClearIslandMarks() {
  // A body that still waits to be added already has contacts, so an island can reach it.
  Island.Reset(static_cast<int>(BodyList.size() + _bodyAddList.size()),
               static_cast<int>(ContactManager.ContactList.size()), static_cast<int>(JointList.size()),
               &ContactManager);
  for (Body* body : BodyList) body->_island = false;
  for (Body* body : _bodyAddList) body->_island = false;
  for (Contact* contact : ContactManager.ContactList) contact->IslandFlag = false;
  for (const auto& joint : JointList) joint->IslandFlag = false;
}

// Depth first. The order in which contacts are met is the order in which they are solved.
void World::GatherIsland(Body* seed) {
  Island.Clear();
  Reach(seed);
  while (!_stack.empty()) {
    Body* body = _stack.back();
    _stack.pop_back();
    Island.Add(body);
    body->SetAwake(true);
    if (body->IsStatic()) continue;

    for (const ContactEdge* edge = body->ContactList; edge; edge = edge->Next) {
      Contact* contact = edge->Contact;
      if (contact->IslandFlag || !contact->Enabled || !contact->IsTouching || contact->HasSensor()) continue;
      contact->IslandFlag = true;
      Island.Add(contact);
      Reach(edge->Other);
    }
    for (const JointEdge* edge = body->JointList; edge; edge = edge->Next) {
      if (edge->Joint->IslandFlag || (edge->Other && !edge->Other->_enabled)) continue;
      edge->Joint->IslandFlag = true;
      Island.Add(edge->Joint);
      if (edge->Other) Reach(edge->Other);
    }
  }
}

void World::Reach(Body* body) {
  if (body->_island) return;
  body->_island = true;
  _stack.push_back(body);
}

}  // namespace lumen::Keelson::Physics2D
