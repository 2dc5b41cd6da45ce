/*
 * Turns a pair of fixtures into a contact, keeps it up to date and recycles it. Create takes a
 * contact from the world's pool and puts the fixtures in the order that the casts in Evaluate rely
 * on. Update recomputes the manifold, carries over the impulses of points that persist and reports
 * what began, stayed or ended. Destroy returns the contact to the pool with null fixtures.
 * Handlers run in the middle of Update and may destroy the contact, so its state is checked again
 * after them.
 */
#include "fixedpoint/physics2d/contact.h"

#include <utility>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/chain_shape.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/collision.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {
namespace {

Contact::ContactType TypeOfPair(ShapeType a, ShapeType b) {
  using enum Contact::ContactType;
  // Rows and columns: circle, edge, polygon, chain.
  static constexpr Contact::ContactType _registers[4][4] = {
      {Circle, EdgeAndCircle, PolygonAndCircle, ChainAndCircle},
      {EdgeAndCircle, NotSupported, EdgeAndPolygon, NotSupported},
      {PolygonAndCircle, EdgeAndPolygon, Polygon, ChainAndPolygon},
      {ChainAndCircle, NotSupported, ChainAndPolygon, NotSupported},
  };
  // The table is symmetric, so the order of the pair does not matter here. The ShapeType values
  // are its indices and must stay 0 to 3 in the order given above.
  return _registers[static_cast<int>(a)][static_cast<int>(b)];
}

// The narrow phase takes the later kind of shape first, except that an edge goes before a polygon.
bool InNarrowPhaseOrder(ShapeType a, ShapeType b) {
  if (a == ShapeType::Edge && b == ShapeType::Polygon) return true;
  if (a == ShapeType::Polygon && b == ShapeType::Edge) return false;
  // A circle and a polygon given in that order are swapped; two of a kind stay as they are.
  return a >= b;
}

template <typename Kind>
const Kind& ShapeOf(const Fixture* fixture) {
  return static_cast<const Kind&>(*fixture->Shape);
}

// A point that was there in the last step starts from the impulses that it ended with.
void InheritImpulses(ManifoldPoint& point, const Manifold& oldManifold) {
  // The collide routines do not write these fields, so the slot may still hold the figures of
  // another point.
  point.NormalImpulse = point.TangentImpulse = 0;
  for (int i = 0; i < oldManifold.PointCount; ++i) {
    const ManifoldPoint& old = oldManifold.Points[i];
    if (old.Id.Key() != point.Id.Key()) continue;
    point.NormalImpulse = old.NormalImpulse;
    point.TangentImpulse = old.TangentImpulse;
    return;
  }
}

}  // namespace

Contact* Contact::Create(Fixture* fixtureA, int indexA, Fixture* fixtureB, int indexB) {
  Contact* contact = fixtureA->Body->_world->_contactPool.Dequeue();
  const ShapeType typeA = fixtureA->Shape->ShapeType, typeB = fixtureB->Shape->ShapeType;
  if (InNarrowPhaseOrder(typeA, typeB)) {
    contact->Reset(fixtureA, indexA, fixtureB, indexB);
  } else {
    contact->Reset(fixtureB, indexB, fixtureA, indexA);
  }
  contact->_type = TypeOfPair(typeA, typeB);
  return contact;
}

void Contact::Destroy() {
  // Must come before Reset, which clears the FixtureA that leads to the pool.
  FixtureA->Body->_world->_contactPool.Enqueue(this);
  if (Manifold.PointCount > 0 && !HasSensor()) WakeBodies();
  Reset(nullptr, 0, nullptr, 0);
}

void Contact::Reset(Fixture* fixtureA, int indexA, Fixture* fixtureB, int indexB) {
  FixtureA = fixtureA;
  FixtureB = fixtureB;
  ChildIndexA = indexA;
  ChildIndexB = indexB;
  Enabled = true;
  IsTouching = IslandFlag = TOIFlag = FilterFlag = false;
  Manifold.PointCount = 0;
  _nodeA = _nodeB = {};
  _toiCount = 0;
  TangentSpeed = 0;
  // Mixing reads both fixtures, which a contact on its way back to the pool no longer has.
  if (IsDestroyed()) return;
  ResetFriction();
  ResetDynamicFriction();
  ResetRestitution();
}

void Contact::Update(ContactManager& contactManager) {
  Enabled = ContactManager::CheckCollisionConditions(FixtureA, FixtureB);
  if (!Enabled) return;

  // A copy, since Evaluate overwrites Manifold in place and the old impulses are needed after it.
  const Physics2D::Manifold oldManifold = Manifold;
  const bool wasTouching = IsTouching;
  const bool sensor = HasSensor();
  if (sensor) {
    Manifold.PointCount = 0;
    IsTouching = ShapesOverlap();
  } else {
    UpdateManifold(oldManifold);
    IsTouching = Manifold.PointCount > 0;
    // The touch is put off before any event or waking; IsTouching stays false, so the next Update
    // asks again.
    if (IsTouching && !wasTouching && WaitsForADisc()) {
      Manifold.PointCount = 0;
      IsTouching = false;
    }
    if (IsTouching != wasTouching) WakeBodies();
  }

  if (IsTouching && wasTouching) {
    contactManager.StayContact(this);
  } else if (IsTouching) {
    Begin(contactManager);
  } else if (wasTouching) {
    contactManager.ReportSeparation(this);
  }
  if (!sensor && !IsDestroyed()) contactManager.PreSolve(this, oldManifold);
}

bool Contact::ShapesOverlap() const {
  return Collision::TestOverlap(*FixtureA->Shape, ChildIndexA, *FixtureB->Shape, ChildIndexB,
                                FixtureA->Body->_xf, FixtureB->Body->_xf);
}

void Contact::UpdateManifold(const Physics2D::Manifold& oldManifold) {
  Evaluate(Manifold, FixtureA->Body->_xf, FixtureB->Body->_xf);
  for (int i = 0; i < Manifold.PointCount; ++i) InheritImpulses(Manifold.Points[i], oldManifold);
}

void Contact::Begin(ContactManager& contactManager) {
  // Any handler may destroy this contact, and a search for pairs may then hand it out for other fixtures.
  Fixture *const a = FixtureA, *const b = FixtureB;
  // Both pointers are compared because a contact that was handed out again has fixtures, only
  // different ones; a test for null would miss it.
  const auto gone = [&] { return FixtureA != a || FixtureB != b; };

  bool accepted = a->OnCollision(a, b, this);
  if (gone()) return;
  // The call stands before accepted so that b's handler is asked even when a's has refused.
  accepted = b->OnCollision(b, a, this) && accepted;
  if (gone()) return;
  if (accepted && contactManager.BeginContact) {
    // A DynamicFriction of 0.1 turns a velocity of (10,0) into (9,0) before BeginContact is asked;
    // a refusal there does not give the speed back.
    const FP kept = FP::One - DynamicFriction;
    a->Body->SetLinearVelocity(a->Body->_linearVelocity * kept);
    b->Body->SetLinearVelocity(b->Body->_linearVelocity * kept);
    accepted = contactManager.BeginContact(this);
    if (gone()) return;
  }
  Enabled = accepted;
  // If the shapes still meet, the next Update sees a new touch and asks the handlers again.
  if (!accepted) IsTouching = false;
}

void Contact::WakeBodies() const {
  FixtureA->Body->SetAwake(true);
  FixtureB->Body->SetAwake(true);
}

void Contact::Evaluate(Physics2D::Manifold& manifold, const Transform& xfA, const Transform& xfB) const {
  using namespace Collision;
  const auto chainEdge = [this] { return ShapeOf<ChainShape>(FixtureA).GetChildEdge(ChildIndexA); };
  switch (_type) {
    case ContactType::Circle:
      return CollideCircles(manifold, ShapeOf<CircleShape>(FixtureA), xfA, ShapeOf<CircleShape>(FixtureB),
                            xfB);
    case ContactType::PolygonAndCircle:
      return CollidePolygonAndCircle(manifold, ShapeOf<PolygonShape>(FixtureA), xfA,
                                     ShapeOf<CircleShape>(FixtureB), xfB);
    case ContactType::Polygon:
      return CollidePolygons(manifold, ShapeOf<PolygonShape>(FixtureA), xfA, ShapeOf<PolygonShape>(FixtureB),
                             xfB);
    case ContactType::EdgeAndCircle:
      return CollideEdgeAndCircle(manifold, ShapeOf<EdgeShape>(FixtureA), xfA, ShapeOf<CircleShape>(FixtureB),
                                  xfB);
    case ContactType::EdgeAndPolygon:
      return CollideEdgeAndPolygon(manifold, ShapeOf<EdgeShape>(FixtureA), xfA,
                                   ShapeOf<PolygonShape>(FixtureB), xfB);
    case ContactType::ChainAndCircle:
      return CollideEdgeAndCircle(manifold, chainEdge(), xfA, ShapeOf<CircleShape>(FixtureB), xfB);
    case ContactType::ChainAndPolygon:
      return CollideEdgeAndPolygon(manifold, chainEdge(), xfA, ShapeOf<PolygonShape>(FixtureB), xfB);
    // Nothing is written, so the manifold keeps the zero points from Reset and the pair does not
    // touch, unless a sensor sends it through ShapesOverlap instead.
    case ContactType::NotSupported:
      return;
  }
}

// The manifold is kept in body coordinates, so the result follows where the bodies are now, not
// where Update found them.
WorldManifold Contact::GetWorldManifold() const {
  return WorldManifold::Initialize(Manifold, FixtureA->Body->_xf, FixtureA->Shape->_radius,
                                   FixtureB->Body->_xf, FixtureB->Shape->_radius);
}

KSVector2 Contact::CalculateRelativeVelocity() const {
  return FixtureA->Body->_linearVelocity - FixtureB->Body->_linearVelocity;
}

// A circle with id 3 and a polygon with id 7 give "7_3" whichever came first, as Create has
// ordered them.
std::string Contact::Key() const {
  return std::to_string(FixtureA->FixtureId) + '_' + std::to_string(FixtureB->FixtureId);
}

bool Contact::HasSensor() const { return FixtureA->_isSensor || FixtureB->_isSensor; }

void Contact::ResetFriction() { Friction = Settings::MixFriction(FixtureA->_friction, FixtureB->_friction); }

void Contact::ResetDynamicFriction() {
  DynamicFriction = Settings::MixDynamicFriction(FixtureA->_dynamicFriction, FixtureB->_dynamicFriction);
}

void Contact::ResetRestitution() {
  Restitution = Settings::MixRestitution(FixtureA->_restitution, FixtureB->_restitution);
}

Contact* ContactPool::Dequeue() {
  // A deque does not move its elements when it grows at the end, so pointers to contacts stay
  // good.
  if (!head_) return &storage_.emplace_back();
  return std::exchange(head_, head_->nextInPool_);
}

void ContactPool::Enqueue(Contact* contact) {
  // tail_ is stale once the queue has run empty, so head_ decides whether there is a last contact
  // to link from.
  contact->nextInPool_ = nullptr;
  (head_ ? tail_->nextInPool_ : head_) = contact;
  tail_ = contact;
}

}  // namespace lumen::Keelson::Physics2D
