/*
 * Copies physics state between live engine objects and records, so that a world can be put back as
 * it was. A body's record holds the shape record of its first fixture, while contacts and the
 * island have records of their own. The island's record names contacts by their index in the list
 * that the caller passes, so Clone and Restore rely on that list having the same order both times.
 */
#include "fixedpoint/lockstep/clone_records2d.h"

#include <algorithm>

#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"

namespace lumen::Keelson {

using Physics2D::CircleShape;
using Physics2D::PolygonShape;
using Physics2D::ShapeType;

void GenericShapeClone2D::Clone(const Physics2D::Shape& shape) {
  _density = shape._density;
  _radius = shape._radius;
  _2radius = shape._2radius;
  massData_ = shape.MassData;
  // The type tag is what makes the casts below valid. A shape of another type has just the four
  // common values recorded.
  if (shape.ShapeType == ShapeType::Circle) {
    _position = static_cast<const CircleShape&>(shape)._position;
  } else if (shape.ShapeType == ShapeType::Polygon) {
    const auto& polygon = static_cast<const PolygonShape&>(shape);
    _vertices = polygon._vertices;
    _normals = polygon._normals;
  }
}

void GenericShapeClone2D::Restore(Physics2D::Shape& shape) const {
  shape._density = _density;
  shape._radius = _radius;
  shape._2radius = _2radius;
  shape.MassData = massData_;
  if (shape.ShapeType == ShapeType::Circle) {
    static_cast<CircleShape&>(shape)._position = _position;
  } else if (shape.ShapeType == ShapeType::Polygon) {
    auto& polygon = static_cast<PolygonShape&>(shape);
    polygon._vertices = _vertices;
    polygon._normals = _normals;
  }
}

// One template serves both directions, because the record's fields bear the same names as the
// body's. A field added here has to exist in both types.
void BodyClone2D::Copy(const auto& from, auto& to) {
  to._bodyType = from._bodyType;
  to._sleepingAllowed = from._sleepingAllowed;
  to._awake = from._awake;
  to._enabled = from._enabled;
  to._fixedRotation = from._fixedRotation;
  to._island = from._island;
  to._struckAt = from._struckAt;
  to.disabled = from.disabled;
  to._sweep = from._sweep;
  to._xf = from._xf;
  to._linearVelocity = from._linearVelocity;
  to._force = from._force;
  to._angularVelocity = from._angularVelocity;
  to._torque = from._torque;
  to._linearDamping = from._linearDamping;
  to._angularDamping = from._angularDamping;
  to._mass = from._mass;
  to._invMass = from._invMass;
  to._inertia = from._inertia;
  to._invI = from._invI;
  to._sleepTime = from._sleepTime;
}

void BodyClone2D::Clone(const Physics2D::Body& body) {
  BodyId = body.BodyId;
  Copy(body, *this);
  // The pointer is borrowed. For a body without fixtures it is null, and shapeClone_ then keeps
  // whatever it held, which Restore never reads.
  firstFixture_ = body.FixtureList.empty() ? nullptr : body.FixtureList.front();
  if (firstFixture_) shapeClone_.Clone(*firstFixture_->Shape);
}

void BodyClone2D::Restore(Physics2D::Body& body) const {
  Copy(*this, body);
  // The shape goes back to the fixture seen at Clone, even if another one is first by now. If that
  // fixture has been disposed of, just the body's own state is restored.
  if (firstFixture_ && !firstFixture_->IsDisposed) shapeClone_.Restore(*firstFixture_->Shape);
}

void ContactClone2D::Copy(const Physics2D::Contact& from, Physics2D::Contact& to) {
  to.FixtureA = from.FixtureA;
  to.FixtureB = from.FixtureB;
  to.ChildIndexA = from.ChildIndexA;
  to.ChildIndexB = from.ChildIndexB;
  to.Manifold = from.Manifold;
  to._type = from._type;
  to._toiCount = from._toiCount;
  to._toi = from._toi;
  to.Friction = from.Friction;
  to.DynamicFriction = from.DynamicFriction;
  to.Restitution = from.Restitution;
  to.TangentSpeed = from.TangentSpeed;
  to.Enabled = from.Enabled;
  to.IsTouching = from.IsTouching;
  to.IslandFlag = from.IslandFlag;
  to.TOIFlag = from.TOIFlag;
  to.FilterFlag = from.FilterFlag;
}

void ContactClone2D::Clone(const Physics2D::Contact& contact) { Copy(contact, state_); }

// Both fixture pointers are followed unchecked, so the record must already hold a contact with two
// fixtures.
bool ContactClone2D::CanBeRestored() const {
  return !state_.FixtureA->IsDisposed && !state_.FixtureB->IsDisposed;
}

void ContactClone2D::Restore(Physics2D::Contact& contact) const { Copy(state_, contact); }

void IslandClone2D::Clone(const Physics2D::Island& island, Contacts contacts) {
  // The arrays may be longer than what is in use, so the copies stop at BodyCount.
  bodies_.assign(island.Bodies.begin(), island.Bodies.begin() + island.BodyCount);
  positions_.assign(island._positions.begin(), island._positions.begin() + island.BodyCount);
  velocities_.assign(island._velocities.begin(), island._velocities.begin() + island.BodyCount);
  // The other lists are replaced by assign, but this one grows by push_back, so a reused record
  // would otherwise keep its old places.
  contactPlaces_.clear();
  for (int slot = 0; slot < island.ContactCount; ++slot) {
    // For a contact that isn't listed, find returns the end, so its place is the list's size: 3 in
    // a list of three.
    contactPlaces_.push_back(std::ranges::find(contacts, island._contacts[slot]) - contacts.begin());
  }
  jointCount_ = island.JointCount;
  bodyCapacity_ = island.BodyCapacity;
  contactCapacity_ = island.ContactCapacity;
  jointCapacity_ = island.JointCapacity;
}

void IslandClone2D::Restore(Physics2D::Island& island, Contacts contacts) const {
  // The three copies below overwrite elements and never grow the target, so the island's arrays
  // must have room for the recorded bodies by then.
  island.Reset(bodyCapacity_, contactCapacity_, jointCapacity_, island._contactManager);
  std::ranges::copy(bodies_, island.Bodies.begin());
  std::ranges::copy(positions_, island._positions.begin());
  std::ranges::copy(velocities_, island._velocities.begin());
  // Contacts are added in slot order. A place beyond the list gives a null entry, which still
  // takes up its slot, so with three contacts, places 0, 3, 1 become the first contact, null and
  // the second.
  for (const std::size_t place : contactPlaces_)
    island.Add(place < contacts.size() ? contacts[place] : nullptr);
  // The bodies were copied straight into the array and not passed to Add, so their count is set by
  // hand.
  island.BodyCount = static_cast<int>(bodies_.size());
  island.JointCount = jointCount_;
}

}  // namespace lumen::Keelson
