/*
 * Keeps the touches between bodies as contacts and solves them with impulses along the normal and
 * one tangent. An Arbiter merges each new touch into at most four contacts per pair, so that a
 * known contact keeps its impulses. PrepareForIteration has to run before Iterate, since it fixes
 * the masses, bounce and friction that the repeated passes use. ArbiterMap files arbiters under
 * serial numbers and finds the serial by the pair, so its two maps have to change together.
 */
#include "fixedpoint/physics3d/contact.h"

#include <algorithm>

namespace lumen::Keelson::Physics3D {
namespace {

constexpr int kContactsPerPair = 4;

FP Mix(FP a, FP b, const ContactSettings& settings) {
  using enum ContactSettings::MaterialCoefficientMixingType;
  if (settings.materialMode == UseAverage) return (a + b) * FP::Half;
  return settings.materialMode == TakeMaximum ? std::max(a, b) : std::min(a, b);
}

// The contact whose place the new point takes so that the four span the largest area. The deepest stays.
int SortCachedPoints(const std::vector<Contact>& contacts, const KSVector& point, FP penetration) {
  constexpr int kOthers[kContactsPerPair][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  const auto deepest = std::ranges::max_element(contacts, {}, &Contact::penetration);
  std::array<FP, kContactsPerPair> areas;
  for (int i = 0; i < kContactsPerPair; ++i) {
    const auto other = [&](int place) { return contacts[kOthers[i][place]].relativePos1; };
    const bool stays = &contacts[i] == &*deepest && deepest->penetration > penetration;
    // The cross product of the diagonals grows with the area. With (0, 0), (1, 0) and (0, 1)
    // staying and a new point at (1, 1), the diagonals (1, 1) and (-1, 1) give 2, squared 4. A
    // contact that must stay gets -1, below any square.
    areas[i] = stays ? FP(-1) : ((point - other(0)) % (other(2) - other(1))).sqrMagnitude();
  }
  return static_cast<int>(std::ranges::max_element(areas) - areas.begin());
}

}  // namespace

Contact::Contact(BodyPair bodies, const Touch& touch, const ContactSettings& settings)
    : body1(bodies.body1),
      body2(bodies.body2),
      staticFriction(Mix(body1->material.staticFriction, body2->material.staticFriction, settings)),
      dynamicFriction(Mix(body1->material.kineticFriction, body2->material.kineticFriction, settings)),
      restitution(Mix(body1->material.restitution, body2->material.restitution, settings)),
      treatBody1AsStatic_(body1->isStatic),
      treatBody2AsStatic_(body2->isStatic) {
  Replace(touch);
}

void Contact::Replace(const Touch& touch) {
  p1 = touch.point1;
  p2 = touch.point2;
  normal = (-touch.normal).normalized();
  penetration = touch.penetration;
  relativePos1 = p1 - body1->position;
  relativePos2 = p2 - body2->position;
  realRelPos1_ = body1->ToOwnAxes(relativePos1);
  realRelPos2_ = body2->ToOwnAxes(relativePos2);
}

bool Contact::UpdatePosition(const ContactSettings& settings) {
  const auto place = [](const RigidBody& body, const KSVector& local) {
    return (body.isParticle ? local : body.ToWorldAxes(local)) + body.position;
  };
  p1 = place(*body1, realRelPos1_);
  p2 = place(*body2, realRelPos2_);
  penetration = (p1 - p2) * normal;
  const KSVector slip = p1 - p2 - normal * penetration;
  // With a threshold of 0.01, a contact ends at a gap wider than 0.01 or a sideways slip beyond
  // 0.1, since the factor 100 applies to the square.
  return penetration >= -settings.breakThreshold &&
         slip.sqrMagnitude() <= settings.breakThreshold * settings.breakThreshold * 100;
}

KSVector Contact::CalculateRelativeVelocity() const {
  return (body2->linearVelocity + body2->angularVelocity % relativePos2) -
         (body1->linearVelocity + body1->angularVelocity % relativePos1);
}

FP Contact::EffectiveMass(const KSVector& direction) const {
  const auto response = [&](const RigidBody& body, const KSVector& arm) {
    return body.inverseMass + (body.SpinFrom(arm % direction) % arm) * direction;
  };
  // The divisor is the speed that a unit impulse adds between the points. Two bodies of mass 2
  // struck through their centres give 0.5 + 0.5, so an effective mass of 1.
  return FP::One / ((treatBody1AsStatic_ ? FP::Zero : response(*body1, relativePos1)) +
                    (treatBody2AsStatic_ ? FP::Zero : response(*body2, relativePos2)));
}

// A speculative contact lets the gap close first, and saves its bounce for the next step.
void Contact::ChooseBounce(FP normalSpeed, FP timestep, const ContactSettings& settings) {
  FP bounce = lostSpeculativeBounce_;
  if (penetration > settings.allowedPenetration) {
    bounce = KSMath::Clamp(settings.bias * (penetration - settings.allowedPenetration) / timestep, 0,
                           settings.maximumBias);
  }
  bounce = std::max(-restitution * normalSpeed, bounce);
  const bool isSpeculative = penetration < -settings.allowedPenetration;
  // A gap of 0.05 with a timestep of 0.02 gives -2.5, the closing speed that just uses up the gap
  // in this step.
  speculativeVelocity_ = isSpeculative ? penetration / timestep : FP::Zero;
  lostSpeculativeBounce_ = isSpeculative ? bounce : FP::Zero;
  restitutionBias_ = isSpeculative ? FP::Zero : bounce;
}

void Contact::PrepareForIteration(FP timestep, const ContactSettings& settings) {
  const KSVector velocity = CalculateRelativeVelocity();
  tangent = Unit(velocity - normal * (normal * velocity));
  massNormal_ = EffectiveMass(normal);
  massTangent_ = EffectiveMass(tangent);
  ChooseBounce(normal * velocity, timestep, settings);

  // An impulse is force times time, so half the timestep takes over half the impulse. The infinite
  // start value makes the ratio vanish on a contact's first step.
  const FP ratio = timestep / lastTimeStep_;
  lastTimeStep_ = timestep;
  accumulatedNormalImpulse *= ratio;
  accumulatedTangentImpulse *= ratio;
  // Compares the impulse that would stop the slide with what static friction can hold: at friction
  // 0.5 and a normal impulse of 4, needing 3 slips and needing 1 grips.
  const bool slips = -massTangent_ * (tangent * velocity) < -staticFriction * accumulatedNormalImpulse;
  friction_ = slips ? dynamicFriction : staticFriction;
  Apply(accumulatedNormalImpulse, accumulatedTangentImpulse);
}

void Contact::Iterate(const ContactSettings& settings) {
  if (treatBody1AsStatic_ && treatBody2AsStatic_) return;
  const KSVector velocity = CalculateRelativeVelocity();
  if (velocity.sqrMagnitude() < settings.minVelocity * settings.minVelocity) return;

  const FP oldNormal = accumulatedNormalImpulse;
  const FP oldTangent = accumulatedTangentImpulse;
  // The total is kept from going negative because a contact can push but never pull.
  accumulatedNormalImpulse = std::max(
      oldNormal + massNormal_ * (restitutionBias_ + speculativeVelocity_ - normal * velocity), FP::Zero);
  // Friction is bounded by the normal impulse just found, which is why that comes first.
  const FP grip = friction_ * accumulatedNormalImpulse;
  accumulatedTangentImpulse = KSMath::Clamp(oldTangent - massTangent_ * (tangent * velocity), -grip, grip);
  Apply(accumulatedNormalImpulse - oldNormal, accumulatedTangentImpulse - oldTangent);
}

void Contact::Apply(FP normalImpulse, FP tangentImpulse) {
  const KSVector impulse = normal * normalImpulse + tangent * tangentImpulse;
  if (!treatBody1AsStatic_) body1->Push(-impulse, relativePos1 % -impulse);
  if (!treatBody2AsStatic_) body2->Push(impulse, relativePos2 % impulse);
}

Arbiter::Arbiter(BodyPair bodies, const Touch& touch, const ContactSettings& settings)
    : BodyPair(bodies), contactList{Contact(bodies, touch, settings)}, beginning(contactList.front()) {}

Contact* Arbiter::AddContact(const Touch& touch, const ContactSettings& settings) {
  const KSVector point = touch.point1 - body1->position;
  // A full list always gives up a place, even to a touch close to a known contact.
  if (contactList.size() == kContactsPerPair) {
    contactList[SortCachedPoints(contactList, point, touch.penetration)].Replace(touch);
    return nullptr;
  }
  const auto distance = [&](const Contact& contact) { return (contact.relativePos1 - point).sqrMagnitude(); };
  const auto nearest = std::ranges::min_element(contactList, {}, distance);
  if (nearest != contactList.end() &&
      distance(*nearest) < settings.breakThreshold * settings.breakThreshold) {
    nearest->Replace(touch);
    return nullptr;
  }
  // The pointer is good only until the list grows again, since a vector may move its elements.
  return &contactList.emplace_back(*this, touch, settings);
}

Arbiter* ArbiterMap::LookUpArbiter(BodyPair pair) {
  const auto serial = serials_.find(pair);
  return serial == serials_.end() ? nullptr : &bySerial_.at(serial->second);
}

Arbiter& ArbiterMap::Add(const Arbiter& arbiter) {
  // The pair must not be filed yet: emplace would keep its old serial, and the new arbiter could
  // not be found by its pair.
  serials_.emplace(arbiter, ++added_);
  return bySerial_.emplace(added_, arbiter).first->second;
}

void ArbiterMap::Remove(BodyPair pair) {
  if (const auto entry = serials_.extract(pair)) bySerial_.erase(entry.mapped());
}

std::vector<BodyPair> ArbiterMap::Pairs() const {
  std::vector<BodyPair> pairs;
  // Each arbiter is copied as its bare pair, so a walker has to look it up again and may find it
  // gone.
  for (const auto& [serial, arbiter] : bySerial_) pairs.push_back(arbiter);
  return pairs;
}

std::vector<Arbiter*> ArbiterMap::Sorted() {
  std::vector<Arbiter*> arbiters;
  for (const auto& [pair, serial] : serials_) arbiters.push_back(&bySerial_.at(serial));
  return arbiters;
}

}  // namespace lumen::Keelson::Physics3D
