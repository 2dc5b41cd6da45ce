#pragma once

#include <vector>

#include "fixedpoint/physics2d/contact_solver.h"

namespace lumen::Keelson::Physics2D {

class Body;
class ContactManager;
class Joint;

// Bodies that touch or are joined, solved and put to sleep together. A world refills its one island for each
// such group; nothing in it carries over from one solve to the next.
class Island {
 public:
  Island();

  // Empties the island and makes room. Add does not check for room.
  void Reset(int bodyCapacity, int contactCapacity, int jointCapacity, ContactManager* contactManager);
  void Clear() { BodyCount = ContactCount = JointCount = 0; }
  void Add(Body* body);
  void Add(Contact* contact) { _contacts[ContactCount++] = contact; }
  void Add(Joint* joint) { _joints[JointCount++] = joint; }
  bool IsFull() const { return BodyCount == BodyCapacity || ContactCount == ContactCapacity; }
  // Forgets the contacts that a handler destroyed while the island was being gathered.
  void DropDestroyedContacts();

  void Solve(const TimeStep& step, KSVector2 gravity);
  // Parts the two bodies of an impact and takes the island through what is left of the step.
  // The contacts from `pressedFrom` on are those that the impact's balls press as they leave: they are
  // solved after it, from the speeds that it gives.
  void SolveTOI(const TimeStep& subStep, int toiIndexA, int toiIndexB, int pressedFrom);

  // Raw state, for the world and for snapshots. Only the first `Count` slots of each array are in use.
  std::vector<Body*> Bodies;
  std::vector<Position> _positions;
  std::vector<Velocity> _velocities;
  std::vector<Contact*> _contacts;
  std::vector<Joint*> _joints;
  int BodyCount = 0;
  int ContactCount = 0;
  int JointCount = 0;
  int BodyCapacity = 0;
  int ContactCapacity = 0;
  int JointCapacity = 0;
  ContactManager* _contactManager = nullptr;

 private:
  std::span<Body* const> Members() const { return std::span(Bodies).first(BodyCount); }
  std::span<Contact* const> Contacts() const { return std::span(_contacts).first(ContactCount); }
  std::span<Joint* const> Joints() const { return std::span(_joints).first(JointCount); }

  void SolvePressed(int first, int last);
  void IntegrateVelocities(FP h, KSVector2 gravity);
  void SolveVelocities(const SolverData& data);
  void IntegratePositions(FP h);
  bool SolvePositions(const SolverData& data);
  void WriteBack();
  void Report();
  void UpdateSleep(FP h, bool positionSolved);

  ContactSolver _contactSolver;
};

}  // namespace lumen::Keelson::Physics2D
