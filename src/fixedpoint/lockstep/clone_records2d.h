#pragma once

#include <span>
#include <vector>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/island.h"
#include "fixedpoint/physics2d/shape.h"
#include "fixedpoint/physics2d/vertices.h"

// The records that a WorldClone2D is made of. They read and write the engine's raw state, because its setters
// would wake bodies, recompute masses and look for contacts.
namespace lumen::Keelson {

// A shape's mass, and its outline if it is a circle or a polygon.
class GenericShapeClone2D {
 public:
  void Clone(const Physics2D::Shape& shape);
  void Restore(Physics2D::Shape& shape) const;

 private:
  FP _density, _radius, _2radius;
  Physics2D::MassData massData_;
  KSVector2 _position;
  Physics2D::Vertices _vertices, _normals;
};

// A body with the shape of its first fixture. Its gravity and continuous collision settings are not rewound.
class BodyClone2D {
 public:
  void Clone(const Physics2D::Body& body);
  void Restore(Physics2D::Body& body) const;

  int BodyId = 0;

 private:
  static void Copy(const auto& from, auto& to);

  Physics2D::BodyType _bodyType = Physics2D::BodyType::Static;
  bool _sleepingAllowed = true, _awake = true, _enabled = true;
  bool _fixedRotation = false, _island = false, disabled = false;
  Physics2D::Sweep _sweep;
  Physics2D::Transform _xf;
  KSVector2 _linearVelocity, _force;
  FP _angularVelocity, _torque, _linearDamping, _angularDamping;
  FP _mass, _invMass, _inertia, _invI, _sleepTime;
  FP _struckAt;
  Physics2D::Fixture* firstFixture_ = nullptr;
  GenericShapeClone2D shapeClone_;
};

// A contact without its links into the bodies' lists.
class ContactClone2D {
 public:
  void Clone(const Physics2D::Contact& contact);
  // False once one of its fixtures has been destroyed.
  bool CanBeRestored() const;
  void Restore(Physics2D::Contact& contact) const;

 private:
  static void Copy(const Physics2D::Contact& from, Physics2D::Contact& to);

  Physics2D::Contact state_;
};

// What the last solve left in the world's island. Contacts are recycled, so they are known here by their
// places in the world's list; a slot whose contact has gone comes back empty.
class IslandClone2D {
 public:
  using Contacts = std::span<Physics2D::Contact* const>;

  void Clone(const Physics2D::Island& island, Contacts contacts);
  void Restore(Physics2D::Island& island, Contacts contacts) const;

 private:
  std::vector<Physics2D::Body*> bodies_;
  std::vector<Physics2D::Position> positions_;
  std::vector<Physics2D::Velocity> velocities_;
  std::vector<std::size_t> contactPlaces_;
  int jointCount_ = 0;
  int bodyCapacity_ = 0, contactCapacity_ = 0, jointCapacity_ = 0;
};

}  // namespace lumen::Keelson
