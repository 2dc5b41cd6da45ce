#pragma once

#include "fixedpoint/lockstep/ks_player_info.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class KSTransform;

// A component that a lockstep session drives.
class IKSBehaviour {
 public:
  virtual ~IKSBehaviour() = default;
  virtual void SetGameInfo(const KSPlayerInfo& localOwner, int numberOfPlayers) = 0;
};

// The turning points of a session.
class IBehaviourCallbacks : public virtual IKSBehaviour {
 public:
  virtual void OnSyncedStart() {}
  virtual void OnGamePaused() {}
  virtual void OnGameUnPaused() {}
  virtual void OnGameEnded() {}
  virtual void OnPlayerDisconnection(int /*playerId*/) {}
};

// The calls of every tick.
class IBehaviourGamePlay : public virtual IKSBehaviour {
 public:
  virtual void OnPreSyncedUpdate() {}
  // Only on the local player's behaviours, which write their input through KSInput.
  virtual void OnSyncedInput() {}
  virtual void OnSyncedUpdate() {}
};

// The base of the components that take part in the fixed-point simulation. The synced calls come only in a
// lockstep session, and a match runs none.
class KeelsonBehaviour : public Component, public IBehaviourCallbacks, public IBehaviourGamePlay {
 public:
  int numberOfPlayers = 0;
  // The scene may give the owner's place among the players here; the session replaces it by the owner's id.
  int ownerIndex = -1;
  KSPlayerInfo owner;
  KSPlayerInfo localOwner;

  // The object's 3D fixed-point transform, if it has one.
  KSTransform* ksTransform() const;

  // The manager fills in the fields itself.
  void SetGameInfo(const KSPlayerInfo&, int) final {}

  // A ball made from a player's template is cleared away when the next session is set up.
  virtual bool IsBall() const { return false; }

 protected:
  KeelsonBehaviour() = default;

 private:
  mutable Ref<KSTransform> _ksTransform;
};

}  // namespace lumen::Keelson
