#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fixedpoint/lockstep/generic_buffer_window.h"
#include "fixedpoint/lockstep/resource_pool.h"
#include "fixedpoint/trackable.h"

namespace lumen::Keelson {

// Remembers, for the last few ticks, what the simulation keeps outside the physics world, so that a rollback
// can put it back. It owns nothing that it tracks: members of an object that has gone are passed over.
class StateTracker {
 public:
  // One registered member of one object.
  struct TrackedInfo {
    std::weak_ptr<Trackable> relatedObj;
    const MemberInfo* propInfo = nullptr;
  };

  // One saved value.
  class State {
   public:
    // Binds the state to a member and saves the member's present value.
    void SetInfo(const TrackedInfo& info);
    void SaveValue();
    void RestoreValue() const;

   private:
    TrackedInfo trackedInfo_;
    std::any value_;
  };
  using ResourcePoolStateTrackerState = ResourcePool<State>;

  // Null until the first Init; registrations are ignored until then.
  static inline std::unique_ptr<StateTracker> instance;

  // Drops every registration and starts the shared random generator again.
  static void Init();
  // Gives the present tracker room for that many ticks. Saving and restoring need it.
  static void Init(int stateWindow);

  // Registers one member, once. A dotted path is followed now, and not again.
  static void AddTracking(Trackable& obj, std::string_view path);
  // Registers the object's marked members.
  static void AddTracking(Trackable& obj);
  static std::optional<TrackedInfo> GetTrackedInfo(Trackable& obj, std::string_view path);

  // Saves into the current slot and moves on to the next.
  void SaveState();
  void MoveNextState();
  // Writes back the current slot, which holds the oldest save, and stays there.
  void RestoreState();

  const std::vector<TrackedInfo>& trackedInfos() const { return trackedInfos_; }

 private:
  using States = std::vector<std::shared_ptr<State>>;

  static inline ResourcePoolStateTrackerState resourcePool;

  std::map<std::weak_ptr<Trackable>, std::set<std::string>, std::owner_less<>> trackedInfosAdded_;
  std::vector<TrackedInfo> trackedInfos_;
  std::optional<GenericBufferWindow<States>> states_;
};

}  // namespace lumen::Keelson
