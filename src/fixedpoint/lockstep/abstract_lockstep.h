#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/lockstep/communicator.h"
#include "fixedpoint/lockstep/replay_record.h"
#include "fixedpoint/lockstep/stats.h"
#include "fixedpoint/trackable.h"

namespace lumen::Keelson {

class IPhysicsManager;

// What a session is made from. The windows count ticks.
struct LockstepSetup {
  using EventCallback = std::function<void()>;

  FP deltaTime;
  // Null for an offline session.
  std::shared_ptr<ICommunicator> communicator;
  std::shared_ptr<IPhysicsManager> physicsManager;
  // The delay between gathering an input and stepping it.
  int syncWindow = 0;
  // How many ticks in a row may be missed before this peer votes to drop those it waits for.
  int panicWindow = 0;
  // How far the session may run ahead on predicted input.
  int rollbackWindow = 0;

  EventCallback OnGameStarted = [] {};
  EventCallback OnGamePaused = [] {};
  EventCallback OnGameUnPaused = [] {};
  EventCallback OnGameEnded = [] {};
  std::function<void(uint8_t playerId)> OnPlayerDisconnection = [](uint8_t) {};
  // Once for each step, with the input of every player who has not dropped out, by ascending id.
  std::function<void(const std::vector<std::shared_ptr<InputData>>&)> StepUpdate = [](const auto&) {};
  // Fills in the local player's input for a tick.
  std::function<void(const std::shared_ptr<InputData>&)> GetLocalData = [](const auto&) {};
};

// Keeps several peers' copies of the simulation in step by feeding the same inputs to the same world. Use it
// from one thread. A callback may let go of the session, which then lasts until the call returns.
//
// Three ticks matter at any moment: the one whose local input is being gathered; the synced-data tick, which
// is `syncWindow` behind that and is being stepped; and the reference tick, the newest that cannot change.
class AbstractLockstep : public ILockstepSession,
                         public Trackable,
                         public std::enable_shared_from_this<AbstractLockstep> {
 public:
  enum class SimulationState { NOT_STARTED, WAITING_PLAYERS, RUNNING, PAUSED, ENDED };
  using PlayerTable = std::map<uint8_t, std::shared_ptr<KSPlayer>>;

  static constexpr uint8_t SYNCED_GAME_START_CODE = 196;
  static constexpr uint8_t SIMULATION_CODE = 197;
  static constexpr uint8_t CHECKSUM_CODE = 198;
  static constexpr uint8_t SEND_CODE = 199;
  static constexpr uint8_t SIMULATION_EVENT_PAUSE = 0;
  static constexpr uint8_t SIMULATION_EVENT_RUN = 1;
  static constexpr uint8_t SIMULATION_EVENT_END = 3;
  static constexpr int MAX_PANIC_BEFORE_END_GAME = 5;
  static constexpr int SYNCED_INFO_BUFFER_WINDOW = 3;

  // One that rolls back if it is online and has a rollback window, else one that waits for every input.
  // Throws in LOAD_REPLAY mode without a record to load.
  static std::shared_ptr<AbstractLockstep> NewInstance(LockstepSetup setup);

  AbstractLockstep(const AbstractLockstep&) = delete;
  AbstractLockstep& operator=(const AbstractLockstep&) = delete;

  // Add everyone, the local player included, before the first tick. Throws for an id that is taken.
  void AddPlayer(uint8_t playerId, const std::string& playerName, bool isLocal);
  const PlayerTable& Players() const { return players; }
  const std::shared_ptr<KSPlayer>& LocalPlayer() const { return localPlayer; }
  std::vector<int> GetActivePlayers() const;
  std::vector<KSPlayerInfo> PlayerInfos(Dropped dropped) const override;
  KSPlayerInfo LocalPlayerInfo() const override { return localPlayer->playerInfo; }
  // A prediction if the input of the synced-data tick has not arrived. Throws for an unknown player.
  std::shared_ptr<InputData> GetInputData(int playerId) override;

  // The first call only begins the handshake. The peers are told, except of a `firstRun`.
  void RunSimulation(bool firstRun) override;
  void PauseSimulation() override;
  void EndSimulation() override;
  SimulationState State() const { return simulationState_; }
  bool HasEnded() const override { return simulationState_ == SimulationState::ENDED; }

  void Update() override;
  void AddIsReadyChecker(std::function<bool()> checker) override;
  void Destroy(IBody* rigidBody) override;

  FP Time() const override { return time; }
  int Ticks() const override { return GetSimulatedTick(GetSyncedDataTick()) - 1; }
  int LastSafeTick() const override { return _lastSafeTick < 0 ? -1 : _lastSafeTick - 1; }
  int GetSyncedDataTick() const { return ticks_ - setup.syncWindow; }

  // RECORD_REPLAY begins a new record; a record that is given is played back.
  void SetReplayMode(ReplayMode mode);
  void SetReplayRecord(std::shared_ptr<ReplayRecord> record);

  bool IsOnline() const { return setup.communicator != nullptr; }
  std::span<const MemberInfo> Members() const override;

  // False while the checksum received last differs from this peer's own for that tick.
  bool checksumOk = true;
  CompoundStats compoundStats;

 protected:
  // Peers compare their worlds at every multiple of this tick.
  static constexpr int kChecksumInterval = 100;

  explicit AbstractLockstep(LockstepSetup lockstepSetup);

  virtual int GetRefTick(int syncedDataTick) const = 0;
  virtual int GetSimulatedTick(int syncedDataTick) const = 0;
  virtual bool IsStepReady(int syncedDataTick) const = 0;
  virtual void BeforeStepUpdate(int syncedDataTick, int referenceTick) = 0;
  virtual void OnSyncedDataReceived(KSPlayer& player, const SyncedDataList& data) = 0;
  virtual std::string GetChecksumForSyncedInfo() = 0;

  // Whether every player has real input for the tick, or has dropped out.
  bool HasAllInputs(int tick) const;
  // Predicts what is missing.
  SyncedDataList GetTickData(int tick);
  void ExecutePhysicsStep(const SyncedDataList& data, int syncedDataTick);
  // Removes the bodies destroyed in the step before that tick, and forgets that step's queued actions.
  void CheckSafeRemotion(int refTick);

  const LockstepSetup setup;
  PlayerTable players;
  std::shared_ptr<KSPlayer> localPlayer;
  FP time;
  // Both by the tick after the step that they belong to.
  std::map<int, std::vector<IBody*>> bodiesToDestroy;
  std::map<int, std::vector<std::function<void()>>> delegatesToExecute;

 private:
  friend class ReplayRecord;

  // abstract_lockstep.cpp
  void Run();
  void Pause();
  void End();
  bool IsReplaying() const { return replayMode_ == ReplayMode::LOAD_REPLAY; }
  bool CheckGameIsReady() const;
  void Step(int syncedDataTick);
  void AfterStepUpdate(int referenceTick);
  void WarmUp();
  void MissTick();
  void AdvanceTime();

  // lockstep_peers.cpp
  void RaiseEvent(uint8_t eventCode, const Payload& message, const ICommunicator::Receivers& toPlayers = {});
  void SendControl(uint8_t control);
  void CheckGameStart();
  void UpdateData();
  void SendInfoChecksum(int tick);
  void CheckDrop(KSPlayer& player);
  void DropLagPlayers();
  void OnEventDataReceived(uint8_t eventCode, const Payload& content, int sender);
  KSPlayer& RequirePlayer(int playerId) const;
  void OnControlReceived(uint8_t control);
  void OnChecksumReceived(const SyncedInfo& info);
  void OnInputReceived(const SyncedDataList& records, const KSPlayer& sender);

  SimulationState simulationState_ = SimulationState::NOT_STARTED;
  int ticks_ = 0;
  int _lastSafeTick = 0;
  int elapsedPanicTicks_ = 0;
  std::vector<std::function<bool()>> gameIsReady_;
  GenericBufferWindow<SyncedInfo> bufferSyncedInfo_{SYNCED_INFO_BUFFER_WINDOW};
  ReplayMode replayMode_ = ReplayMode::NO_REPLAY;
  std::shared_ptr<ReplayRecord> replayRecord_;
};

}  // namespace lumen::Keelson
