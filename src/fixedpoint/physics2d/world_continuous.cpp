// Continuous collision: after a step, bodies that swept through each other go back to where they first met.

#include <algorithm>
#include <optional>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/collision.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {
namespace {

constexpr int kMaxIslandBodies = 64;
constexpr int kMaxIslandContacts = 64;
// A contact that has had more impacts than this sits out the rest of the step.
constexpr int kMaxImpactsPerContact = 8;

// Whether nothing may pass through `fixture`: true of walls and bullets, but not of ordinary dynamic bodies.
bool StopsTunnelling(const Fixture& fixture, const Fixture& other) {
  const Body& body = *fixture.Body;
  return (body.IsBullet || !body.IsDynamic()) && !body.IgnoreCCD &&
         !Intersect(fixture.IgnoreCCDWith, other._collisionCategories);
}

bool NeedsSweep(const Contact& contact) {
  const Fixture &a = *contact.FixtureA, &b = *contact.FixtureB;
  return !contact.HasSensor() && (a.Body->IsActive() || b.Body->IsActive()) &&
         (StopsTunnelling(a, b) || StopsTunnelling(b, a));
}

bool IsSolid(const Contact& contact) { return contact.Enabled && contact.IsTouching; }

// The overlap at which two discs are taken to meet: enough to count as touching after any rounding. The
// general search stops well inside the slop, so that resting contacts never count as impacts, but the
// direction in which two discs push each other turns with their overlap, by tan(cut) × overlap radians: this
// keeps a cut of 80 degrees within a fiftieth of a degree.
FP DiscOverlap() { return Settings::LinearSlop / 100; }

// A disc centred on its body's centre of mass, whose centre therefore moves in a straight line during a
// step, whatever the body's turn.
const CircleShape* CentredDisc(const Fixture& fixture) {
  if (fixture.Shape->ShapeType != ShapeType::Circle) return nullptr;
  const auto& disc = static_cast<const CircleShape&>(*fixture.Shape);
  return disc._position == fixture.Body->_sweep.LocalCenter ? &disc : nullptr;
}

// When, as a fraction of what is left of both sweeps, two such discs meet, by the narrow phase's own test.
FP DiscsMeet(const Sweep& a, const Sweep& b, FP reach) {
  return Collision::DiscsMeet(b.C0 - a.C0, (b.C - b.C0) - (a.C - a.C0), reach, DiscOverlap());
}

void RestoreSweep(Body* body, const Sweep& sweep) {
  body->_sweep = sweep;
  body->SynchronizeTransform();
}

// The body is on a new path, so the times of impact of its contacts no longer hold.
void LeaveImpactIsland(Body* body) {
  body->_island = false;
  if (!body->IsDynamic()) return;
  body->SynchronizeFixtures();
  for (ContactEdge* edge = body->ContactList; edge; edge = edge->Next) {
    edge->Contact->TOIFlag = edge->Contact->IslandFlag = false;
  }
}

// A blow between two balls lasts a while. A ball that a blow has just set moving and that meets several
// balls within that time meets them in one blow, solved together, each pair along its own line of centres;
// so does each ball that it presses as it leaves, before they could part. That is what spreads a rack, whose
// balls meet their neighbours a hair apart in time: met strictly one after another, the blow would run along
// the rack's edges and only the corners would move. A ball struck from afar meets each ball at its own time,
// so a cue ball that reaches the ghost ball a hair from a third meets the third only when it comes to it.
constexpr FP kBlowTime = 0.02f;
// How far a struck ball presses the balls beside it: as far as the closing speed covers in this time, up to a
// limit. At a break's pace a racked ball's neighbours all lie so near; a slow ball meets its neighbours in
// turn.
constexpr FP kPressTime = 0.01f;
FP PressReach(FP closingSpeed) { return std::min(closingSpeed * kPressTime, Settings::LinearSlop * 5); }

// How fast two bodies at the moment of impact close on each other.
FP ClosingSpeed(const Body& bodyA, const Body& bodyB) {
  const KSVector2 normal = (bodyB._sweep.C0 - bodyA._sweep.C0).normalized();
  return KSMath::Max(KSVector2::Dot(bodyA._linearVelocity - bodyB._linearVelocity, normal), 0);
}

// Where a body's centre is at `alpha` of the step, between the start of its sweep and its end.
KSVector2 CentreAt(const Sweep& sweep, FP alpha) {
  const FP beta = (alpha - sweep.Alpha0) / (FP::One - sweep.Alpha0);
  return sweep.C0 + beta * (sweep.C - sweep.C0);
}

// The side of a wall that a disc touches, and how far the disc's surface lies from the wall's core, its shape
// without the skin (less than zero past it), for a manifold of the wall as A and the disc as B.
struct WallSide {
  KSVector2 normal;
  FP fromCore;
};

std::optional<WallSide> SideOfWall(const Contact& contact, KSVector2 centre, FP discRadius) {
  const Transform& wall = contact.FixtureA->Body->_xf;
  const Manifold& manifold = contact.Manifold;
  if (manifold.Type == ManifoldType::FaceA) {
    const KSVector2 normal = MathUtils::Mul(wall.q, manifold.LocalNormal);
    const FP away = KSVector2::Dot(centre - MathUtils::Mul(wall, manifold.LocalPoint), normal);
    return WallSide{normal, away - discRadius};
  }
  if (manifold.Type != ManifoldType::Circles) return std::nullopt;
  const KSVector2 fromCorner = centre - MathUtils::Mul(wall, manifold.LocalPoint);
  if (fromCorner == KSVector2::zero) return std::nullopt;
  return WallSide{fromCorner.normalized(), fromCorner.magnitude() - discRadius};
}

// Slower than this, a disc is not taken to sink into a wall.
constexpr FP kLeastSinking = 0.0001f;
// The longest that a wall waits, in seconds: far longer than a slop takes at any speed that a shot gives.
constexpr FP kLongestWait = 1;

}  // namespace

// A bullet disc that reaches a wall and another disc at once meets the disc first. A wall's skin is a margin
// of the solver's, in which a ball at rest against the wall lies a slop deep, and the wall's own impact
// search meets a disc only past it; two contacts due within it fall at once, and their order is the world's
// choice. The wall waits while the disc, on its present way, would touch another disc before its surface
// reaches the wall's core, which is where the guide line's cast has the wall; and while it touches one that
// it closes on, which the continuous pass meets a little deeper than touch (up to a slop past the core). The
// disc that it is sent at then takes its share of the blow along their line of centres, and whatever the
// wall's handlers do to the disc (a cushion's side spin turns it) acts on what is left. The disc meets the
// wall when it comes to it, or at the next step.
bool Contact::WaitsForADisc() const {
  if (!Settings::ContinuousPhysics || HasSensor()) return false;
  const Body& wall = *FixtureA->Body;
  const Body& body = *FixtureB->Body;
  const CircleShape* disc = CentredDisc(*FixtureB);
  if (!disc || !body.IsBullet || !body.IsDynamic() || !wall.IsStatic()) return false;

  const KSVector2 centre = body._sweep.C;
  const std::optional<WallSide> side = SideOfWall(*this, centre, disc->Radius());
  if (!side) return false;
  const FP sinking = -KSVector2::Dot(body._linearVelocity - wall._linearVelocity, side->normal);
  if (sinking < kLeastSinking || side->fromCore <= -Settings::LinearSlop) return false;
  const FP wait = std::min(KSMath::Max(side->fromCore, 0) / sinking, kLongestWait);

  for (const ContactEdge* edge = body.ContactList; edge; edge = edge->Next) {
    const Contact& contact = *edge->Contact;
    const Body& other = *edge->Other;
    if (&contact == this || !contact.Enabled || contact.HasSensor() || !other.IsDynamic()) continue;
    const CircleShape* otherDisc =
        CentredDisc(contact.FixtureA->Body == &other ? *contact.FixtureA : *contact.FixtureB);
    if (!otherDisc) continue;
    const KSVector2 between = other._sweep.C - centre;
    const KSVector2 closing = other._linearVelocity - body._linearVelocity;
    if (KSVector2::Dot(between, closing) >= 0) continue;
    const FP reach = disc->Radius() + otherDisc->Radius();
    if (KSVector2::Dot(between, between) <= reach * reach) return true;
    // The guide line's test of touch, at the exact reach.
    if (wait > 0 && Collision::DiscsMeet(between, closing * wait, reach, FP::Zero) < FP::One) return true;
  }
  return false;
}

void World::SolveTOI(const TimeStep& step) {
  Island.Reset(kMaxIslandBodies, kMaxIslandContacts, 0, &ContactManager);
  if (_stepComplete) ResetImpacts();
  while (Contact* contact = FindFirstImpact()) SolveImpact(contact, step);
  _stepComplete = true;
}

void World::ResetImpacts() {
  for (Body* body : BodyList) {
    body->_island = false;
    body->_sweep.Alpha0 = 0;
    body->_struckAt = std::max(body->_struckAt - 1, FP(Body::kLongAgo));
  }
  for (Contact* contact : ContactManager.ContactList) {
    contact->IslandFlag = contact->TOIFlag = false;
    contact->_toiCount = 0;
    contact->_toi = 1;
  }
}

Contact* World::FindFirstImpact() {
  Contact* first = nullptr;
  FP earliest = 1;
  for (Contact* contact : ContactManager.ContactList) {
    if (!contact->Enabled || contact->_toiCount > kMaxImpactsPerContact) continue;
    if (!contact->TOIFlag && NeedsSweep(*contact)) ComputeImpact(contact);
    if (contact->TOIFlag && contact->_toi < earliest) {
      first = contact;
      earliest = contact->_toi;
    }
  }
  return earliest > FP::One - FP::Ten * Settings::Epsilon ? nullptr : first;
}

void World::ComputeImpact(Contact* contact) {
  Sweep &sweepA = contact->FixtureA->Body->_sweep, &sweepB = contact->FixtureB->Body->_sweep;
  const FP start = std::max(sweepA.Alpha0, sweepB.Alpha0);
  if (sweepA.Alpha0 < start) sweepA.Advance(start);
  if (sweepB.Alpha0 < start) sweepB.Advance(start);

  const CircleShape* discA = CentredDisc(*contact->FixtureA);
  const CircleShape* discB = CentredDisc(*contact->FixtureB);
  if (discA && discB) {
    const FP meet = DiscsMeet(sweepA, sweepB, discA->Radius() + discB->Radius());
    contact->_toi = meet < FP::One ? std::min(start + (FP::One - start) * meet, FP::One) : FP::One;
    contact->TOIFlag = true;
    return;
  }

  _input = {{*contact->FixtureA->Shape, contact->ChildIndexA},
            {*contact->FixtureB->Shape, contact->ChildIndexB},
            sweepA,
            sweepB,
            1};
  const TOIOutput output = TimeOfImpact::CalculateTimeOfImpact(_input);
  const bool meet = output.State == TOIOutputState::Touching;
  contact->_toi = meet ? std::min(start + (FP::One - start) * output.T, FP::One) : FP::One;
  contact->TOIFlag = true;
}

void World::SolveImpact(Contact* contact, const TimeStep& step) {
  const FP alpha = contact->_toi;
  Body *bodyA = contact->FixtureA->Body, *bodyB = contact->FixtureB->Body;
  const Sweep sweepA = bodyA->_sweep, sweepB = bodyB->_sweep;
  bodyA->Advance(alpha);
  bodyB->Advance(alpha);
  contact->Update(ContactManager);
  contact->TOIFlag = false;
  ++contact->_toiCount;
  if (!IsSolid(*contact)) {
    contact->Enabled = false;
    RestoreSweep(bodyA, sweepA);
    RestoreSweep(bodyB, sweepB);
    return;
  }

  Island.Clear();
  for (Body* body : {bodyA, bodyB}) {
    body->SetAwake(true);
    body->_island = true;
    Island.Add(body);
  }
  contact->IslandFlag = true;
  Island.Add(contact);
  for (Body* body : {bodyA, bodyB}) {
    if (body->IsDynamic()) GatherImpactNeighbours(body, alpha);
  }
  const FP blowSteps = kBlowTime / step.dt;
  GatherBlow(alpha, alpha - blowSteps, alpha + blowSteps);
  const int pressedFrom = Island.ContactCount;
  GatherPressed(alpha, PressReach(ClosingSpeed(*bodyA, *bodyB)));
  Island.DropDestroyedContacts();

  const FP rest = (FP::One - alpha) * step.dt;
  Island.SolveTOI({.dt = rest, .dtRatio = 1, .inv_dt = FP::One / rest}, bodyA->IslandIndex,
                  bodyB->IslandIndex, pressedFrom);
  for (int i = 0; i < Island.ContactCount; ++i) Island._contacts[i]->_blowNormal = KSVector2::zero;
  for (int i = 0; i < Island.BodyCount; ++i) {
    if (Island.Bodies[i]->IsDynamic()) Island.Bodies[i]->_struckAt = alpha;
    LeaveImpactIsland(Island.Bodies[i]);
  }
  ContactManager.FindNewContacts();
}

// Adds the impacts due before `end` on the blow's balls that an impact has set moving since `struckSince`,
// and on from the balls that they add. Each is met at `alpha`, the blow's moment, but along the line of
// centres that it would have at its own.
void World::GatherBlow(FP alpha, FP struckSince, FP end) {
  for (int i = 0; i < Island.BodyCount && !Island.IsFull(); ++i) {
    Body* body = Island.Bodies[i];
    if (!body->IsDynamic() || body->_struckAt < struckSince || !CentredDisc(*body->FixtureList.front()))
      continue;
    for (const ContactEdge* edge = body->ContactList; edge && !Island.IsFull(); edge = edge->Next) {
      Contact* contact = edge->Contact;
      if (contact->IslandFlag || !contact->Enabled || contact->HasSensor() || !contact->TOIFlag ||
          contact->_toi >= std::min(end, FP::One) || contact->_toiCount > kMaxImpactsPerContact ||
          !edge->Other->IsDynamic() || !CentredDisc(*contact->FixtureA) || !CentredDisc(*contact->FixtureB))
        continue;
      JoinBlow(contact, edge->Other, alpha);
    }
  }
}

// Adds the balls within `reach` of the blow's balls, one ball deep: those that a ball of the blow presses as
// it leaves, before they could part. The solver meets each where the pair would come to touch.
void World::GatherPressed(FP alpha, FP reach) {
  const int blowBodies = Island.BodyCount;
  for (int i = 0; i < blowBodies && !Island.IsFull(); ++i) {
    Body* body = Island.Bodies[i];
    const CircleShape* disc = body->IsDynamic() ? CentredDisc(*body->FixtureList.front()) : nullptr;
    if (!disc) continue;
    for (const ContactEdge* edge = body->ContactList; edge && !Island.IsFull(); edge = edge->Next) {
      Contact* contact = edge->Contact;
      Body* other = edge->Other;
      if (contact->IslandFlag || contact->HasSensor() || !contact->Enabled || !other->IsDynamic()) continue;
      const Fixture& fixture = contact->FixtureA->Body == other ? *contact->FixtureA : *contact->FixtureB;
      const CircleShape* otherDisc = CentredDisc(fixture);
      if (!otherDisc) continue;
      const Sweep sweep = other->_sweep;
      if (!other->_island) other->Advance(alpha);
      const FP within = disc->Radius() + otherDisc->Radius() + reach;
      if (KSVector2::DistanceSquared(body->_sweep.C0, other->_sweep.C0) >= within * within) {
        if (!other->_island) RestoreSweep(other, sweep);
        continue;
      }
      Collision::TouchDiscs(contact->Manifold, static_cast<const CircleShape&>(*contact->FixtureA->Shape),
                            static_cast<const CircleShape&>(*contact->FixtureB->Shape));
      contact->IslandFlag = true;
      Island.Add(contact);
      if (other->_island) continue;
      other->_island = true;
      other->SetAwake(true);
      Island.Add(other);
    }
  }
}

void World::JoinBlow(Contact* contact, Body* other, FP alpha) {
  Body *bodyA = contact->FixtureA->Body, *bodyB = contact->FixtureB->Body;
  // The island's bodies stand at the blow's moment already; the other one may still be at an earlier time.
  const Sweep& sweepA = bodyA->_sweep;
  const Sweep& sweepB = bodyB->_sweep;
  const KSVector2 between = CentreAt(sweepB, contact->_toi) - CentreAt(sweepA, contact->_toi);
  if (between == KSVector2::zero) return;
  if (!other->_island) other->Advance(alpha);
  Collision::TouchDiscs(contact->Manifold, static_cast<const CircleShape&>(*contact->FixtureA->Shape),
                        static_cast<const CircleShape&>(*contact->FixtureB->Shape));
  contact->_blowNormal = between.normalized();
  contact->IslandFlag = true;
  contact->TOIFlag = false;
  ++contact->_toiCount;
  Island.Add(contact);
  if (other->_island) return;
  other->_island = true;
  other->SetAwake(true);
  Island.Add(other);
  GatherImpactNeighbours(other, alpha);
}

// Adds the walls and bullets that the body also touches at the moment of impact.
void World::GatherImpactNeighbours(Body* body, FP alpha) {
  for (const ContactEdge* edge = body->ContactList; edge && !Island.IsFull(); edge = edge->Next) {
    Contact* contact = edge->Contact;
    Body* other = edge->Other;
    if (contact->IslandFlag || contact->HasSensor()) continue;
    if (other->IsDynamic() && !body->IsBullet && !other->IsBullet) continue;

    const Sweep sweep = other->_sweep;
    if (!other->_island) other->Advance(alpha);
    contact->Update(ContactManager);
    if (!IsSolid(*contact)) {
      RestoreSweep(other, sweep);
      continue;
    }
    contact->IslandFlag = true;
    Island.Add(contact);
    if (other->_island) continue;
    other->_island = true;
    if (!other->IsStatic()) other->SetAwake(true);
    Island.Add(other);
  }
}

}  // namespace lumen::Keelson::Physics2D
