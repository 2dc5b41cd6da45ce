#pragma once

#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/trackable.h"

namespace lumen::Keelson {

// The manager's record of one synced component. It passes on each call that the component takes, for as long
// as the component exists.
class ManagedBehaviour final : public IBehaviourCallbacks, public IBehaviourGamePlay, public Trackable {
 public:
  explicit ManagedBehaviour(Component& behaviour);

  Ref<Component> KSBehavior;
  // Stops the calls of each tick, but not the session's other events. A rollback restores it.
  bool disabled = false;

  // Null when the component is something else, or gone.
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(KSBehavior.get());
  }

  void SetGameInfo(const KSPlayerInfo& localOwner, int numberOfPlayers) override {
    Forward(&IKSBehaviour::SetGameInfo, localOwner, numberOfPlayers);
  }
  void OnSyncedStart() override { Forward(&IBehaviourCallbacks::OnSyncedStart); }
  void OnGamePaused() override { Forward(&IBehaviourCallbacks::OnGamePaused); }
  void OnGameUnPaused() override { Forward(&IBehaviourCallbacks::OnGameUnPaused); }
  void OnGameEnded() override { Forward(&IBehaviourCallbacks::OnGameEnded); }
  void OnPlayerDisconnection(int playerId) override {
    Forward(&IBehaviourCallbacks::OnPlayerDisconnection, playerId);
  }
  void OnPreSyncedUpdate() override { Forward(&IBehaviourGamePlay::OnPreSyncedUpdate); }
  void OnSyncedInput() override { Forward(&IBehaviourGamePlay::OnSyncedInput); }
  void OnSyncedUpdate() override { Forward(&IBehaviourGamePlay::OnSyncedUpdate); }

  std::span<const MemberInfo> Members() const override;

 private:
  template <class Interface, class... Parameters, class... Args>
  void Forward(void (Interface::*call)(Parameters...), const Args&... args) {
    if (auto* target = As<Interface>()) (target->*call)(args...);
  }
};

}  // namespace lumen::Keelson
