/*
 * Works out the impulses and position corrections for a set of contacts. Reset copies each contact
 * into a position and a velocity constraint at the same index; InitializeVelocityConstraints must
 * then fill in normals, levers and masses before WarmStart or any solving. Each VelocitySolver
 * changes the shared velocities in place, so a contact sees what those before it did, and the
 * order of contacts affects the result. StoreImpulses writes the totals back to the manifolds,
 * where a later Reset finds them. Position passes use the shared positions and leave velocities
 * alone.
 */
#include "fixedpoint/physics2d/contact_solver.h"

#include <algorithm>
#include <optional>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/fixture.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

// Two points whose matrix is conditioned worse than this are nearly one, and are solved as one.
constexpr FP kMaxConditionNumber = 1000;

ConstraintBodies BodiesOf(const Contact& contact) {
  const Body &a = *contact.FixtureA->Body, &b = *contact.FixtureB->Body;
  return {a.IslandIndex, b.IslandIndex, a._invMass, b._invMass, a._invI, b._invI};
}

ContactPositionConstraint PositionConstraintOf(const Contact& contact) {
  const Fixture &a = *contact.FixtureA, &b = *contact.FixtureB;
  return {BodiesOf(contact),          contact.Manifold, a.Body->_sweep.LocalCenter,
          b.Body->_sweep.LocalCenter, a.Shape->_radius, b.Shape->_radius};
}

ContactVelocityConstraint VelocityConstraintOf(const Contact& contact, FP impulseScale) {
  ContactVelocityConstraint constraint;
  static_cast<ConstraintBodies&>(constraint) = BodiesOf(contact);
  constraint.friction = contact.Friction;
  constraint.dynamicFraction = contact.DynamicFriction;
  constraint.restitution = contact.Restitution;
  constraint.tangentSpeed = contact.TangentSpeed;
  constraint.pointCount = contact.Manifold.PointCount;
  for (int i = 0; i < constraint.pointCount; ++i) {
    // A scale of 0 starts without impulses, and one of 0.5 turns a stored 4 into 2.
    constraint.points[i].normalImpulse = impulseScale * contact.Manifold.Points[i].NormalImpulse;
    constraint.points[i].tangentImpulse = impulseScale * contact.Manifold.Points[i].TangentImpulse;
  }
  return constraint;
}

// How far a point is from both centres of mass, across a direction.
struct Levers {
  FP a;
  FP b;

  Levers(KSVector2 rA, KSVector2 rB, KSVector2 direction)
      : a(Cross(rA, direction)), b(Cross(rB, direction)) {}
};

// The speed that one point gains from a unit impulse at another (or the same) point.
FP Response(const ConstraintBodies& bodies, Levers first, Levers second) {
  // For inverse masses 1 and 0, inverse inertia 2 for A and 0 for B, and levers of 0.5, this is 1
  // + 2 * 0.25 = 1.5. Swapping the two points changes nothing, so one value serves for both
  // directions.
  return bodies.invMassA + bodies.invMassB + bodies.invIA * first.a * second.a +
         bodies.invIB * first.b * second.b;
}

FP EffectiveMass(const ConstraintBodies& bodies, Levers levers) {
  const FP response = Response(bodies, levers, levers);
  // Where neither body can move the mass is zero, so that no impulse results and nothing is
  // divided by zero.
  return response > 0 ? FP::One / response : FP::Zero;
}

// One contact together with the velocities that it works on.
class VelocitySolver {
 public:
  VelocitySolver(ContactVelocityConstraint& constraint, std::span<Velocity> velocities)
      : constraint_(constraint), a_(velocities[constraint.indexA]), b_(velocities[constraint.indexB]) {}

  void Initialize(const WorldManifold& world, KSVector2 centerA, KSVector2 centerB) {
    constraint_.normal = world.Normal;
    for (int i = 0; i < constraint_.pointCount; ++i) {
      VelocityConstraintPoint& point = constraint_.points[i];
      point.rA = world.Points[i] - centerA;
      point.rB = world.Points[i] - centerB;
      point.normalMass = EffectiveMass(constraint_, {point.rA, point.rB, Normal()});
      point.tangentMass = EffectiveMass(constraint_, {point.rA, point.rB, Tangent()});
      const FP speed = Dot(Normal(), RelativeVelocity(point));
      // A speed below zero means approach. With restitution 0.5 and a speed of -4 that is beyond
      // the threshold, the bodies should part at 2. Slower approaches get no bounce, so that
      // resting bodies can settle.
      point.velocityBias = speed < -Settings::VelocityThreshold ? -constraint_.restitution * speed : FP::Zero;
    }
    if (constraint_.pointCount == 2) InitializePair();
  }

  void WarmStart() {
    for (const VelocityConstraintPoint& point : Points()) {
      Apply(point, point.normalImpulse * Normal() + point.tangentImpulse * Tangent());
    }
  }

  // The normal goes last, because not passing through matters more than not sliding.
  void Solve() {
    // The limit on friction comes from the normal impulse held so far, from warm starting or the
    // round before.
    for (VelocityConstraintPoint& point : Points()) SolveFriction(point);
    if (constraint_.pointCount == 1) SolveNormal(constraint_.points[0]);
    if (constraint_.pointCount == 2) SolveNormalPair();
  }

 private:
  std::span<VelocityConstraintPoint> Points() {
    return std::span(constraint_.points).first(constraint_.pointCount);
  }
  KSVector2 Normal() const { return constraint_.normal; }
  KSVector2 Tangent() const { return RightOf(constraint_.normal); }

  KSVector2 RelativeVelocity(const VelocityConstraintPoint& point) const {
    // The speed of B's point less that of A's. As the normal leads from A to B, a positive value
    // along it means parting.
    return b_.v + Cross(b_.w, point.rB) - a_.v - Cross(a_.w, point.rA);
  }

  // How much faster the bodies part at the point than they have to.
  FP ExcessSpeed(const VelocityConstraintPoint& point) const {
    return Dot(RelativeVelocity(point), Normal()) - point.velocityBias;
  }

  // B gets the impulse and A its opposite.
  void Apply(const VelocityConstraintPoint& point, KSVector2 impulse) {
    if (impulse == KSVector2::zero) return;
    a_.v -= constraint_.invMassA * impulse;
    a_.w -= constraint_.invIA * Cross(point.rA, impulse);
    b_.v += constraint_.invMassB * impulse;
    b_.w += constraint_.invIB * Cross(point.rB, impulse);
  }

  void SetNormalImpulse(VelocityConstraintPoint& point, FP total) {
    // Applies just the change: going from 5 to 3 takes 2 back, while the total itself stays at or
    // above zero.
    Apply(point, (total - point.normalImpulse) * Normal());
    point.normalImpulse = total;
  }

  void InitializePair() {
    const auto& [first, second] = constraint_.points;
    const Levers levers1(first.rA, first.rB, Normal()), levers2(second.rA, second.rB, Normal());
    const FP k11 = Response(constraint_, levers1, levers1);
    const FP k22 = Response(constraint_, levers2, levers2);
    const FP k12 = Response(constraint_, levers1, levers2);
    // Compares the square of k11 with the determinant. With 1.5 on the diagonal and 0.5 beside it
    // the determinant is 2, and 2.25 is far below 2000. With 1.5 everywhere, or with two immovable
    // bodies, the determinant is 0 and the matrix must not be inverted.
    if (k11 * k11 < kMaxConditionNumber * (k11 * k22 - k12 * k12)) {
      constraint_.K = {{k11, k12}, {k12, k22}};
      constraint_.normalMass = constraint_.K.Inverse();
    } else {
      // The later loops over the points go by this count, so the second point drops out until
      // Reset builds the constraint anew.
      constraint_.pointCount = 1;
    }
  }

  void SolveFriction(VelocityConstraintPoint& point) {
    const FP limit = constraint_.friction * point.normalImpulse;
    // Balls have no friction, and then there is neither anything to add nor anything to take back.
    if (limit == 0 && point.tangentImpulse == 0) return;
    const FP slip = Dot(RelativeVelocity(point), Tangent()) - constraint_.tangentSpeed;
    // The total is clamped, not the addition. With friction 0.5 and a normal impulse of 4 the
    // limit is 2, so a total of 1.5 that wants 1 more gets 0.5.
    const FP total = Clamp(point.tangentImpulse + point.tangentMass * -slip, -limit, limit);
    Apply(point, (total - point.tangentImpulse) * Tangent());
    point.tangentImpulse = total;
  }

  void SolveNormal(VelocityConstraintPoint& point) {
    SetNormalImpulse(point, KSMath::Max(point.normalImpulse + -point.normalMass * ExcessSpeed(point), 0));
  }

  void SolveNormalPair() {
    auto& [first, second] = constraint_.points;
    const KSVector2 applied(first.normalImpulse, second.normalImpulse);
    // Takes out what the impulses held now contribute, so that the solution is a new pair of
    // totals rather than an addition.
    const KSVector2 unaided =
        KSVector2(ExcessSpeed(first), ExcessSpeed(second)) - Mul(constraint_.K, applied);
    if (const std::optional<KSVector2> totals = ImpulsesForPair(unaided)) {
      SetNormalImpulse(first, totals->x);
      SetNormalImpulse(second, totals->y);
    }
  }

  // Given the excess speeds without any impulse: at each point either a push takes the excess to zero, or
  // there is no push and the excess is not negative. The four combinations are tried in turn.
  std::optional<KSVector2> ImpulsesForPair(KSVector2 excess) const {
    const KSVector2 both = -Mul(constraint_.normalMass, excess);
    if (both.x >= 0 && both.y >= 0) return both;
    const FP onlyFirst = -constraint_.points[0].normalMass * excess.x;
    // K.ex.y is the speed at the second point from a unit push at the first. With 1.5 and 0.5 in K
    // and excesses of -3 and 1, pushing at both would need 2.5 and -1.5, which pulls. Pushing at
    // the first alone takes 2 and leaves 0.5 * 2 + 1 = 2 at the second, so (2, 0) is the answer.
    if (onlyFirst >= 0 && constraint_.K.ex.y * onlyFirst + excess.y >= 0) return KSVector2(onlyFirst, 0);
    const FP onlySecond = -constraint_.points[1].normalMass * excess.y;
    if (onlySecond >= 0 && constraint_.K.ey.x * onlySecond + excess.x >= 0) return KSVector2(0, onlySecond);
    if (excess.x >= 0 && excess.y >= 0) return KSVector2::zero;
    // Exact numbers would fit one of the four cases. Rounding can miss them all, and then
    // SolveNormalPair keeps the totals it has.
    return std::nullopt;
  }

  ContactVelocityConstraint& constraint_;
  Velocity& a_;
  Velocity& b_;
};

// One point of a contact at the bodies' present positions. The normal leads from A to B.
struct PositionSolverManifold {
  KSVector2 normal;
  KSVector2 point;
  FP separation;

  PositionSolverManifold(const ContactPositionConstraint& constraint, const Position& a, const Position& b,
                         int index) {
    const Manifold& manifold = constraint.manifold;
    const Transform xfA = TransformAbout(a.c, a.a, constraint.localCenterA);
    const Transform xfB = TransformAbout(b.c, b.a, constraint.localCenterB);
    // For FaceB the face belongs to B and the points to A, so the transforms change places.
    const bool flipped = manifold.Type == ManifoldType::FaceB;
    const Transform& referenceXf = flipped ? xfB : xfA;
    const KSVector2 reference = Mul(referenceXf, manifold.LocalPoint);
    const KSVector2 incident = Mul(flipped ? xfA : xfB, manifold.Points[index].LocalPoint);

    const bool circles = manifold.Type == ManifoldType::Circles;
    normal = circles ? (incident - reference).normalized() : Mul(referenceXf.q, manifold.LocalNormal);
    point = circles ? Midpoint(reference, incident) : incident;
    separation = Dot(incident - reference, normal) - constraint.radiusA - constraint.radiusB;
    // Comes after the separation, which is measured outward from the reference face and would
    // otherwise change its sign.
    if (flipped) normal = -normal;
  }
};

// Takes away a share of the overlap at each point, and answers the least separation found, at most zero.
FP PushApart(const ContactPositionConstraint& constraint, const ConstraintBodies& bodies,
             std::span<Position> positions) {
  Position &a = positions[bodies.indexA], &b = positions[bodies.indexB];
  FP least;
  for (int i = 0; i < constraint.manifold.PointCount; ++i) {
    // Worked out anew for each point, because the point before may have moved both bodies.
    const PositionSolverManifold touch(constraint, a, b, i);
    least = std::min(least, touch.separation);
    // Leaves an overlap of LinearSlop alone so that the bodies stay in touch, and corrects by at
    // most MaxLinearCorrection. With a share of 0.2 and a slop of 0.01, a separation of -0.11
    // would be corrected by 0.02.
    const FP correction = Clamp(Settings::Baumgarte * (touch.separation + Settings::LinearSlop),
                                -Settings::MaxLinearCorrection, 0);
    const KSVector2 rA = touch.point - a.c, rB = touch.point - b.c;
    const Levers levers(rA, rB, touch.normal);
    const FP response = Response(bodies, levers, levers);
    if (response <= 0) continue;

    const KSVector2 push = -correction / response * touch.normal;
    a.c -= bodies.invMassA * push;
    a.a -= bodies.invIA * Cross(rA, push);
    b.c += bodies.invMassB * push;
    b.a += bodies.invIB * Cross(rB, push);
  }
  return least;
}

// Two discs `between` apart, B moving at `closing` against A: the line of centres where they come to touch
// on those paths, or the one they have now when they do not close on each other.
KSVector2 LineOfCentresOnTouching(KSVector2 between, KSVector2 closing, FP reach) {
  const FP approach = Dot(between, closing);
  if (approach >= 0) return between.normalized();
  const KSVector2 heading = closing.normalized();
  const FP along = Dot(between, heading);
  const FP gap = Dot(between, between) - reach * reach;
  const FP discriminant = along * along - gap;
  if (gap <= 0 || discriminant < 0) return between.normalized();
  // The smaller root is the first touch. With B at (5, 3) from A, closing along (-1, 0) and a
  // reach of 5, `along` is -5, the gap 9 and the square root 4. B goes 1 along its heading to (4,
  // 3), which is 5 away, and the line is (0.8, 0.6).
  return (between - (along + FP::Sqrt(discriminant)) * heading).normalized();
}

}  // namespace

void ContactSolver::Reset(const SolverData& data, std::span<Contact* const> contacts, bool warmstarting) {
  _positions = data.positions;
  _velocities = data.velocities;
  _contacts = contacts;
  _positionConstraints.clear();
  _velocityConstraints.clear();
  for (int i = 0; i < static_cast<int>(contacts.size()); ++i) {
    _positionConstraints.push_back(PositionConstraintOf(*contacts[i]));
    _velocityConstraints.push_back(
        VelocityConstraintOf(*contacts[i], warmstarting ? data.step.dtRatio : FP::Zero));
    _velocityConstraints.back().contactIndex = i;
  }
}

void ContactSolver::InitializeVelocityConstraints() {
  for (ContactVelocityConstraint& constraint : _velocityConstraints) {
    const ContactPositionConstraint& shapes = _positionConstraints[constraint.contactIndex];
    const Position &a = _positions[constraint.indexA], &b = _positions[constraint.indexB];
    WorldManifold world = WorldManifold::Initialize(
        shapes.manifold, TransformAbout(a.c, a.a, shapes.localCenterA), shapes.radiusA,
        TransformAbout(b.c, b.a, shapes.localCenterB), shapes.radiusB);
    // A contact with its own blow normal is solved along that instead of the manifold's, with the
    // point at A's radius from its centre of mass.
    if (const KSVector2 blow = _contacts[constraint.contactIndex]->_blowNormal; blow != KSVector2::zero) {
      world.Normal = blow;
      world.Points[0] = a.c + shapes.radiusA * blow;
    }
    VelocitySolver(constraint, _velocities).Initialize(world, a.c, b.c);
  }
}

void ContactSolver::WarmStart() {
  for (ContactVelocityConstraint& constraint : _velocityConstraints)
    VelocitySolver(constraint, _velocities).WarmStart();
}

void ContactSolver::SolveVelocityConstraints() {
  for (ContactVelocityConstraint& constraint : _velocityConstraints)
    VelocitySolver(constraint, _velocities).Solve();
}

void ContactSolver::SolveVelocityConstraints(int first, int last) {
  for (int i = first; i < last; ++i) VelocitySolver(_velocityConstraints[i], _velocities).Solve();
}

void ContactSolver::InitializePressed(int first, int last) {
  for (int i = first; i < last; ++i) {
    ContactVelocityConstraint& constraint = _velocityConstraints[i];
    const ContactPositionConstraint& shapes = _positionConstraints[constraint.contactIndex];
    const Position &a = _positions[constraint.indexA], &b = _positions[constraint.indexB];
    const KSVector2 normal = LineOfCentresOnTouching(
        b.c - a.c, _velocities[constraint.indexB].v - _velocities[constraint.indexA].v,
        shapes.radiusA + shapes.radiusB);
    WorldManifold world;
    world.Normal = normal;
    world.Points[0] = a.c + shapes.radiusA * normal;
    // Must come before Initialize, which goes by the count, since one point is filled in here.
    constraint.pointCount = 1;
    VelocitySolver(constraint, _velocities).Initialize(world, a.c, b.c);
  }
}

void ContactSolver::StoreImpulses() {
  for (const ContactVelocityConstraint& constraint : _velocityConstraints) {
    Manifold& manifold = _contacts[constraint.contactIndex]->Manifold;
    for (int i = 0; i < constraint.pointCount; ++i) {
      manifold.Points[i].NormalImpulse = constraint.points[i].normalImpulse;
      manifold.Points[i].TangentImpulse = constraint.points[i].tangentImpulse;
    }
  }
}

bool ContactSolver::SolvePositionConstraints() {
  FP least;
  for (const ContactPositionConstraint& constraint : _positionConstraints) {
    least = std::min(least, PushApart(constraint, constraint, _positions));
  }
  // PushApart works toward an overlap of one slop by shares and so merely nears it. The pass is
  // therefore judged by a looser bound of three.
  return least >= FP(-3) * Settings::LinearSlop;
}

bool ContactSolver::SolveTOIPositionConstraints(int toiIndexA, int toiIndexB) {
  const auto moves = [=](int index) { return index == toiIndexA || index == toiIndexB; };
  FP least;
  for (const ContactPositionConstraint& constraint : _positionConstraints) {
    ConstraintBodies bodies = constraint;
    // Without inverse mass and inertia a body stays put, and the other takes the whole correction.
    if (!moves(bodies.indexA)) bodies.invMassA = bodies.invIA = 0;
    if (!moves(bodies.indexB)) bodies.invMassB = bodies.invIB = 0;
    least = std::min(least, PushApart(constraint, bodies, _positions));
  }
  return least >= FP(-1.5f) * Settings::LinearSlop;
}

}  // namespace lumen::Keelson::Physics2D
