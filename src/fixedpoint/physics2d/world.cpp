// What a world holds, and how things enter and leave it.

#include "fixedpoint/physics2d/world.h"

#include <algorithm>
#include <utility>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/controller.h"
#include "fixedpoint/physics2d/edge_list.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/joint.h"

namespace lumen::Keelson::Physics2D {
namespace {

template <typename Item>
bool Contains(const std::vector<Item>& list, const Item& item) {
  return std::ranges::find(list, item) != list.end();
}

template <typename Item>
void AddOnce(std::vector<Item>& list, Item item) {
  if (!Contains(list, item)) list.push_back(std::move(item));
}

// Queues are emptied item by item, because the handlers that run in between may add to them or empty them.
template <typename Item>
Item TakeFirst(std::vector<Item>& queue) {
  Item first = std::move(queue.front());
  queue.erase(queue.begin());
  return first;
}

// Hands over the list's pointer to the item; an empty one when the list does not hold it.
template <typename Pointer, typename Item>
Pointer Extract(std::vector<Pointer>& list, const Item* item) {
  // Compares addresses only. A caller that drops the result gives up the list's share of the item,
  // which frees it if that was the last.
  const auto found = std::ranges::find(list, item, &Pointer::get);
  if (found == list.end()) return nullptr;
  Pointer pointer = std::move(*found);
  list.erase(found);
  return pointer;
}

// Whether two joined bodies collide changes when the joint comes or goes.
void RefilterJoined(const Joint& joint) {
  if (!joint.BodyB || joint.CollideConnected) return;
  for (Fixture* fixture : joint.BodyB->FixtureList) fixture->Refilter();
}

void Attach(Joint& joint) {
  // Each edge sits in one body's list and names the other body. Without a BodyB, EdgeB stays
  // unlinked. The edges are part of the joint, so it must outlive its place in these lists.
  joint.EdgeA = {&joint, joint.BodyB};
  joint.EdgeB = {&joint, joint.BodyA};
  LinkAtHead(joint.BodyA->JointList, joint.EdgeA);
  if (joint.BodyB) LinkAtHead(joint.BodyB->JointList, joint.EdgeB);
  RefilterJoined(joint);
}

void Detach(Joint& joint) {
  Unlink(joint.BodyA->JointList, joint.EdgeA);
  joint.BodyA->SetAwake(true);
  if (!joint.BodyB) return;
  Unlink(joint.BodyB->JointList, joint.EdgeB);
  joint.BodyB->SetAwake(true);
  RefilterJoined(joint);
}

}  // namespace

World::World(KSVector2 gravity) : Gravity(gravity) {}

World::~World() = default;

std::vector<IBody*> World::Bodies() const { return {BodyList.begin(), BodyList.end()}; }

Body* World::NewBody(KSVector2 position, FP rotation, UserDataPtr userData) {
  // The world keeps ownership even after removal, so the returned pointer lasts until
  // FreeRemovedBody or the end of the world.
  ownedBodies_.push_back(std::unique_ptr<Body>(new Body(this, position, rotation, std::move(userData))));
  AddBody(ownedBodies_.back().get());
  return ownedBodies_.back().get();
}

void World::AddBody(Body* body) { AddOnce(_bodyAddList, body); }

void World::RemoveBody(Body* body) { AddOnce(_bodyRemoveList, body); }

// Bodies still waiting to be added count too, so they can also be removed.
bool World::Holds(Body* body) const { return Contains(_bodyAddList, body) || Contains(BodyList, body); }

void World::ProcessAddedBodies() {
  while (!_bodyAddList.empty()) {
    // Bodies queued by a BodyAdded handler are taken up by this same loop.
    BodyList.push_back(TakeFirst(_bodyAddList));
    BodyAdded(BodyList.back());
  }
}

void World::ProcessRemovedBodies() {
  while (!_bodyRemoveList.empty()) {
    Body* body = TakeFirst(_bodyRemoveList);
    // A body that was never here, or has already gone, is passed over without an event.
    if (!Holds(body)) continue;
    Dismantle(body);
    // A handler of the ended contacts may already have finished the removal.
    const bool removed = std::erase(_bodyAddList, body) > 0 || std::erase(BodyList, body) > 0;
    if (removed && !body->IsSpecialSensor()) BodyRemoved(body);
  }
}

void World::Dismantle(Body* body) {
  // Waiting joints go first, without events, or they would later attach to a body that has left.
  std::erase_if(_jointAddList,
                [body](const auto& joint) { return joint->BodyA == body || joint->BodyB == body; });
  while (body->JointList) {
    // The joint is only queued here and stays alive in the world's JointList until
    // ProcessRemovedJoints. Detaching it at once takes it off the body's list, which lets this
    // loop end.
    RemoveJoint(body->JointList->Joint);
    Detach(*body->JointList->Joint);
  }
  // Contacts end while the body's fixtures still exist.
  body->DestroyContacts();
  while (!body->FixtureList.empty()) {
    Fixture* fixture = TakeFirst(body->FixtureList);
    fixture->DestroyProxies(ContactManager.BroadPhase);
    fixture->Destroy();
  }
}

void World::FreeRemovedBody(Body* body) {
  // The dropped pointer frees the body. One that is still listed or waiting is left alone.
  if (!Holds(body)) Extract(ownedBodies_, body);
}

void World::AddJoint(std::shared_ptr<Joint> joint) {
  if (!Contains(JointList, joint)) AddOnce(_jointAddList, std::move(joint));
}

void World::RemoveJoint(Joint* joint) {
  // A joint that is still waiting just leaves the queue, and neither joint event is raised.
  if (!Extract(_jointAddList, joint)) AddOnce(_jointRemoveList, joint);
}

void World::ProcessAddedJoints() {
  while (!_jointAddList.empty()) {
    JointList.push_back(TakeFirst(_jointAddList));
    Attach(*JointList.back());
    JointAdded(JointList.back().get());
  }
}

void World::ProcessRemovedJoints() {
  while (!_jointRemoveList.empty()) {
    // The local pointer keeps the joint alive until its JointRemoved handlers have run. A joint
    // that is not in the list is ignored.
    if (const std::shared_ptr<Joint> joint = Extract(JointList, TakeFirst(_jointRemoveList))) {
      Detach(*joint);
      JointRemoved(joint.get());
    }
  }
}

void World::ProcessChanges() {
  // Bodies come before joints, so that joints find their bodies in the world. Removed joints come
  // last because removing a body queues its joints. A body both added and removed since the last
  // call enters and leaves, with both events.
  ProcessAddedBodies();
  ProcessAddedJoints();
  ProcessRemovedBodies();
  ProcessRemovedJoints();
}

void World::AddController(std::shared_ptr<Controller> controller) {
  if (Contains(ControllerList, controller)) return;
  // Controllers enter and leave at once rather than through a queue, and World is set before the
  // handlers run.
  controller->World = this;
  ControllerList.push_back(controller);
  ControllerAdded(controller.get());
}

void World::RemoveController(Controller* controller) {
  // Holds the controller through its event, after the list has let go of it.
  if (const std::shared_ptr<Controller> removed = Extract(ControllerList, controller)) {
    removed->World = nullptr;
    ControllerRemoved(controller);
  }
}

void World::AddBreakableBody(std::shared_ptr<BreakableBody> breakableBody) {
  AddOnce(BreakableBodyList, std::move(breakableBody));
}

void World::RemoveBreakableBody(BreakableBody* breakableBody) { Extract(BreakableBodyList, breakableBody); }

void World::Clear() {
  // Brings waiting bodies and joints into the lists first, so that the removal below reaches them.
  ProcessChanges();
  // RemoveBody only queues, so BodyList does not change under this loop. Joints need no loop of
  // their own, as they go with their bodies.
  for (Body* body : BodyList) RemoveBody(body);
  while (!ControllerList.empty()) RemoveController(ControllerList.front().get());
  BreakableBodyList.clear();
  ProcessChanges();
}

void World::Update(World& other) {
  if (&other == this) return;
  // Swaps each listed member between the two worlds. The world's own event handlers, such as
  // BodyAdded, are not listed and stay where they are.
  const auto trade = [&](auto... members) { (std::swap(this->*members, other.*members), ...); };
  trade(&World::Gravity, &World::Island, &World::BodyList, &World::JointList, &World::ControllerList,
        &World::BreakableBodyList, &World::ownedBodies_, &World::_contactPool, &World::_bodyAddList,
        &World::_bodyRemoveList, &World::_jointAddList, &World::_jointRemoveList);
  ContactManager.Swap(other.ContactManager);
  // What was swapped still points to the world it came from. Going through ownedBodies_ rather
  // than BodyList also corrects bodies that are waiting or removed.
  for (World* world : {this, &other}) {
    world->Island._contactManager = &world->ContactManager;
    for (const auto& body : world->ownedBodies_) body->_world = world;
    for (const auto& controller : world->ControllerList) controller->World = world;
  }
  // Only this world is switched on; the other keeps its setting.
  Enabled = true;
}

}  // namespace lumen::Keelson::Physics2D
