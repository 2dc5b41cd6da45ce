// The side of a rejoin that stays: it stores the table at the start of every turn, and hands that over.

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics2d/serialization/world_serializer.h"
#include "fixedpoint/physics2d/world.h"
#include "match/match_keys.h"
#include "match/room.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/rooms/view.h"
#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

std::string WorldXml() {
  const auto* world = dynamic_cast<Keelson::Physics2D::World*>(Keelson::PhysicsManager::instance->GetWorld());
  return world ? Keelson::Physics2D::WorldSerializer::Serialize(*world) : "";
}

// The rest of a tournament has gone on since the turn began, and the player who was away heard none of it.
rooms::Bytes WithPresentBracket(Room idle, const Room& present) {
  for (size_t index = 0; index < std::min(idle.matches.size(), present.matches.size()); ++index) {
    if (present.matches[index] != present.Match) idle.matches[index] = present.matches[index];
  }
  const std::string text = AsciiJson(idle.ToJson());
  return {text.begin(), text.end()};
}

void SendLastState(GameManager& game) {
  std::string engine;
  const std::shared_ptr<Room> idle = game.LoadLastIdleRound(engine);
  if (!idle) return Log::Info("RequestLastState Error! no idle room found!");
  game.lastIdleRoom = idle;

  // A player who is back before the server has missed it was never reported as gone. No turn may be judged
  // until its table stands again.
  Match& match = *game.room->Match;
  match.playerDisconnected = true;
  game.view->Call("OnReceiveLastState", game.Opponent()->roomPlayer, WithPresentBracket(*idle, *game.room),
                  CompactJson(game.controller->LoadBallsData(false)), PlayerController::LoadLastShot(),
                  match.turnTime.AsFloat(), match.selectedPocketIndex, engine,
                  match.player1->overallTime.AsFloat(), match.player2->overallTime.AsFloat(),
                  game.controller->isIdle);
}

}  // namespace

void GameManager::UpdateRoomData() {
  state = State::updateRoom;
  room->Match->lastBallsInPocket = std::exchange(controller->lastBallsInPocket, {});
  room->Match->cueball = BallData::FromJson(CompactJson(controller->cueBall->ballData->ToJson()));
}

void GameManager::SaveLastIdleRound(bool updateRoom) {
  if (updateRoom) UpdateRoomData();
  controller->SaveLastBallsData();
  const std::string text = CompactJson(room->ToJson());
  lastIdleRoom = Room::FromJson(text);
  SecureStore::SetText(kLastIdleRoomKey, text);
  SecureStore::SetText(kLastEngineKey, WorldXml());
}

std::shared_ptr<Room> GameManager::LoadLastIdleRound(std::string& engine) const {
  engine = SecureStore::Text(kLastEngineKey);
  const std::string text = SecureStore::Text(kLastIdleRoomKey);
  return text.empty() ? nullptr : Room::FromJson(text);
}

void GameManager::RequestLastState(const std::string& requestId) {
  if (requestId != Opponent()->profile->client_id)
    return Log::Info("Request id doesnt match with opponent id");
  Log::Info("Request Last State by: {} im idle? {}", requestId, BoolText(controller->isIdle));

  const auto isRestored = [this] { return !onSetupGame && !c_rejoin_until2.IsRunning(); };
  if (c_rejoin_wait.IsRunning()) {
    // Both dropped, and neither has been answered. The first seat's table holds, and comes back to it.
    if (Me()->turn == TurnType::player1) AnswerLastState();
    view->Call("RequestLastState", Opponent()->roomPlayer, profile->client_id);
  } else if (isRestored()) {
    AnswerLastState();
  } else if (!c_lastStateRestored.IsRunning()) {
    c_lastStateRestored = MonoExtentions::Until(this, isRestored, [this] { AnswerLastState(); });
  }
}

void GameManager::AnswerLastState() {
  lastStateAnswer_.Ask(this, [this] { SendLastState(*this); });
}

void GameManager::RequestLastCueballPos() {
  c_rejoin_until4.Stop();
  c_rejoin_until4 = MonoExtentions::Until(
      uiManager, [table = controller.Reach()] { return table->isReady && table->isIdle; },
      WhileAlive(this, [this] {
        view->Call("OnReceiveLastCueballPos", Opponent()->roomPlayer,
                   Keelson::KeelsonExtensions::ToVector(controller->cueBall->tr2D->position()));
      }));
}

}  // namespace lumen
