/*
 * Enters the record in the state tracker, along with the wrapped component if that is itself
 * Trackable, and names `disabled` as the record's one tracked member.
 */
#include "fixedpoint/components/managed_behaviour.h"

#include "fixedpoint/lockstep/state_tracker.h"

namespace lumen::Keelson {

ManagedBehaviour::ManagedBehaviour(Component& behaviour) : KSBehavior(behaviour) {
  StateTracker::AddTracking(*this);
  if (auto* trackable = As<Trackable>()) StateTracker::AddTracking(*trackable);
}

std::span<const MemberInfo> ManagedBehaviour::Members() const {
  static const MemberInfo members[] = {
      MemberInfo::Field("disabled", &ManagedBehaviour::disabled, MemberInfo::Mark::addTracking)};
  return members;
}

}  // namespace lumen::Keelson
