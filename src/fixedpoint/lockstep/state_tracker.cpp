/*
 * Saves and restores the registered members of tracked objects, one ring slot per tick. The plain
 * Init creates the tracker and registers the random generator; the Init with a window must follow,
 * because saving and restoring throw without a ring. Registration extends one list, which each
 * save walks to fill the current slot.
 */
#include "fixedpoint/lockstep/state_tracker.h"

#include <stdexcept>

#include "fixedpoint/lockstep/utils.h"
#include "fixedpoint/math/ks_random.h"

namespace lumen::Keelson {
namespace {

const MemberInfo* FindMember(const Trackable& object, std::string_view name) {
  for (const MemberInfo& member : Utils::GetMembersInfo(object)) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<KSRandom> KSRandom::New(int seed) {
  auto generator = std::make_shared<KSRandom>(seed);
  // Both members are tracked so that a rollback makes the generator repeat the same draws. A name
  // that matches no member would be skipped without an error.
  StateTracker::AddTracking(*generator, "mt");
  StateTracker::AddTracking(*generator, "mti");
  return generator;
}

void KSRandom::Init() { instance = New(1); }

void StateTracker::State::SetInfo(const TrackedInfo& info) {
  trackedInfo_ = info;
  SaveValue();
}

void StateTracker::State::SaveValue() {
  const auto object = trackedInfo_.relatedObj.lock();
  // A gone object leaves an empty value. It is never written back, since an expired weak pointer
  // cannot be locked again.
  value_ = object ? KeelsonExtensions::GetValue(trackedInfo_.propInfo, *object) : std::any();
}

void StateTracker::State::RestoreValue() const {
  if (const auto object = trackedInfo_.relatedObj.lock()) {
    KeelsonExtensions::SetValue(trackedInfo_.propInfo, *object, value_);
  }
}

void StateTracker::Init() {
  instance = std::make_unique<StateTracker>();
  // Needs the new instance, because registrations without one are ignored.
  KSRandom::Init();
}

void StateTracker::Init(int stateWindow) {
  if (!instance) throw std::logic_error("There is no state tracker before the engine has been set up");
  // Replaces the ring and the saves in it, but keeps the registrations.
  instance->states_.emplace(stateWindow);
}

void StateTracker::AddTracking(Trackable& obj, std::string_view path) {
  // The path is noted before it is resolved, so one that leads nowhere is not tried again either.
  if (!instance || !instance->trackedInfosAdded_[obj.Identity()].emplace(path).second) return;
  if (const auto info = GetTrackedInfo(obj, path)) instance->trackedInfos_.push_back(*info);
}

void StateTracker::AddTracking(Trackable& obj) {
  for (const MemberInfo& member : Utils::GetMembersInfo(obj)) {
    if (member.mark == MemberInfo::Mark::addTracking) AddTracking(obj, member.name);
  }
}

std::optional<StateTracker::TrackedInfo> StateTracker::GetTrackedInfo(Trackable& obj, std::string_view path) {
  // For "a.b.c" this finds member a, follows it and goes on with "b.c". Without a dot the whole
  // path is the name. A null object on the way gives no result.
  const size_t dot = path.find('.');
  const MemberInfo* member = FindMember(obj, path.substr(0, dot));
  if (member == nullptr) return std::nullopt;
  if (dot == std::string_view::npos) return TrackedInfo{obj.Identity(), member};
  Trackable* next = member->follow(obj);
  return next != nullptr ? GetTrackedInfo(*next, path.substr(dot + 1)) : std::nullopt;
}

void StateTracker::SaveState() {
  States& slot = states_.value().Current();
  // Given back before new ones are taken, so the states of the overwritten slot are reused.
  for (auto& state : slot) resourcePool.GiveBack(std::move(state));
  slot.clear();
  for (const TrackedInfo& info : trackedInfos_) {
    auto state = resourcePool.GetNew();
    // Pooled states still hold their old member and value, and this overwrites both.
    state->SetInfo(info);
    slot.push_back(std::move(state));
  }
  MoveNextState();
}

void StateTracker::MoveNextState() { states_.value().MoveNext(); }

void StateTracker::RestoreState() {
  // Members registered after this slot was saved are not in it and keep their present values.
  for (const auto& state : states_.value().Current()) state->RestoreValue();
}

}  // namespace lumen::Keelson
