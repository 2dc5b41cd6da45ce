#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fixedpoint/lockstep/ks_player_info.h"
#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {

class IBody;
class InputData;

// What KeelsonManager and the synced routines need of a lockstep session.
class ILockstepSession {
 public:
  enum class Dropped { skip, include };

  virtual ~ILockstepSession() = default;

  // Simulated seconds.
  virtual FP Time() const = 0;
  // The last tick stepped, and the last that no rollback can undo.
  virtual int Ticks() const = 0;
  virtual int LastSafeTick() const = 0;

  // By ascending id.
  virtual std::vector<KSPlayerInfo> PlayerInfos(Dropped dropped) const = 0;
  virtual KSPlayerInfo LocalPlayerInfo() const = 0;
  virtual std::shared_ptr<InputData> GetInputData(int playerId) = 0;

  // One tick.
  virtual void Update() = 0;
  virtual bool HasEnded() const = 0;
  virtual void RunSimulation(bool firstRun) = 0;
  virtual void PauseSimulation() = 0;
  virtual void EndSimulation() = 0;
  // No tick is stepped while a checker answers false.
  virtual void AddIsReadyChecker(std::function<bool()> checker) = 0;
  // Disables the body now and removes it at the next tick.
  virtual void Destroy(IBody* body) = 0;
};

}  // namespace lumen::Keelson
