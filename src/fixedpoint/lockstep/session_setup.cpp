// How KeelsonManager sets up a lockstep session.

#include <algorithm>
#include <stdexcept>

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "fixedpoint/lockstep/keelson_stats.h"
#include "fixedpoint/lockstep/room_communicator.h"
#include "platform/core/log.h"
#include "platform/rooms/client.h"

namespace lumen::Keelson {
namespace {

// A null communicator stands for offline play, and AddPlayers later takes its branch from the
// session's IsOnline.
std::shared_ptr<ICommunicator> MakeCommunicator() {
  if (rooms::Client::Main().InRoom()) return std::make_shared<RoomCommunicator>(rooms::Client::Main());
  Log::Info("Not in a room: the lockstep session starts in offline mode.");
  return nullptr;
}

std::shared_ptr<AbstractLockstep> MakeSession(KeelsonManager& manager) {
  if (!PhysicsManager::instance) throw std::logic_error("A lockstep session needs a physics world");
  // Binds a method to this manager and wraps it in WhileAlive, because the session is shared and
  // could be held longer than the manager.
  const auto handler = [&manager](auto method) {
    return WhileAlive(&manager, std::bind_front(method, &manager));
  };
  const KeelsonConfig& config = manager.ActiveConfig();
  // Designated initializers must keep the order in which the fields are declared.
  return AbstractLockstep::NewInstance(
      {.deltaTime = manager.lockedTimeStep,
       .communicator = MakeCommunicator(),
       .physicsManager = PhysicsManager::instance,
       .syncWindow = config.syncWindow,
       .panicWindow = config.panicWindow,
       .rollbackWindow = config.rollbackWindow,
       .OnGameStarted = handler(&KeelsonManager::OnGameStarted),
       .OnGamePaused = handler(&KeelsonManager::OnGamePaused),
       .OnGameUnPaused = handler(&KeelsonManager::OnGameUnPaused),
       .OnGameEnded = handler(&KeelsonManager::OnGameEnded),
       .OnPlayerDisconnection = handler(&KeelsonManager::OnPlayerDisconnection),
       .StepUpdate = handler(&KeelsonManager::OnStepUpdate),
       .GetLocalData = handler(&KeelsonManager::GetLocalData)});
}

void AddPlayers(AbstractLockstep& session) {
  // Offline there is a single player, with id 0, who is also the local one.
  if (!session.IsOnline()) return session.AddPlayer(0, "Local_Player", /*isLocal=*/true);
  const rooms::Client& client = rooms::Client::Main();
  std::vector<rooms::PlayerPtr> players = client.Players();
  // Sorted so that the order of adding does not depend on the order in which the client lists the
  // players. The comparer is three-way, hence the test for less than 0.
  std::ranges::sort(players,
                    [](const auto& x, const auto& y) { return EngineUtils::playerComparer(*x, *y) < 0; });
  for (const rooms::PlayerPtr& player : players) {
    const int number = player->actorNumber;
    // Ids are bytes in the session: 255 is accepted, while 256 throws here and does not wrap to 0.
    if (!std::in_range<uint8_t>(number))
      throw std::out_of_range("A lockstep player's number must fit a byte");
    session.AddPlayer(number, player->nickname, number == client.LocalPlayer()->actorNumber);
  }
}

void ShowStats(SceneObject& object, const std::shared_ptr<AbstractLockstep>& session) {
  // An overlay already on the object is pointed at the new session, so a repeated Init adds no
  // second one.
  KeelsonStats* overlay = object.Get<KeelsonStats>();
  (overlay != nullptr ? *overlay : object.Add<KeelsonStats>()).SetLockstep(session);
}

}  // namespace

void KeelsonManager::Init() {
  // The running session ends before the replay mode is read and a new session is made.
  EndRunningSession();
  DestroyBalls();
  const bool replaying = ReplayRecord::replayMode == ReplayMode::LOAD_REPLAY;
  // Without a replay to play, the object is switched off and no session is created.
  if (replaying && !ReplayRecord::replayToLoad) {
    Log::Error("Replay Record can't be loaded");
    return object().SetActive(false);
  }

  const std::shared_ptr<AbstractLockstep> session = MakeSession(*this);
  if (ActiveConfig().showStats) ShowStats(object(), session);
  // A replay brings its own players, which ApplyRecord seats, so the room's players are not added.
  if (!replaying) AddPlayers(*session);
  // Comes last, when a live session already has its players.
  AttachSession(session);
}

}  // namespace lumen::Keelson
