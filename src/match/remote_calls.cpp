// What the other members of the room may tell the match, and who of them may.

#include <algorithm>

#include "match/room.h"
#include "platform/rooms/view.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Null for a member without a seat.
std::shared_ptr<Player> FindSeat(const Room& room, const rooms::Player& member) {
  const auto found = std::ranges::find_if(room.players, [&member](const std::shared_ptr<Player>& seat) {
    return seat->roomPlayer && seat->roomPlayer->actorNumber == member.actorNumber;
  });
  return found == room.players.end() ? nullptr : *found;
}

// Hands the manager's view to any seated player who asks for it.
class OwnershipGrant : public Component, public rooms::Listener {
 public:
  void OnOwnershipRequest(rooms::View& requested, const rooms::PlayerPtr& requester) override {
    const GameManager& game = *GameManager::instance;
    if (game.view == &requested && requester && FindSeat(*game.room, *requester))
      requested.TransferOwnership(*requester);
  }
};

}  // namespace

void GameManager::RegisterRemoteCalls() {
  const rooms::View::SenderCheck fromOpponent = [this](const rooms::Player& sender) {
    return IsOpponent(sender);
  };
  view->Register("OnMatchReport", this, &GameManager::OnMatchReport);
  view->Register("OnReceiveLastState", this, &GameManager::OnReceiveLastState);
  view->Register("ReceiveRealtimeData", this, &GameManager::ReceiveRealtimeData, fromOpponent);
  view->Register("SetNewRandomTriangle", this, &GameManager::SetNewRandomTriangle, fromOpponent);
  view->Register("RequestRematch", this, &GameManager::RequestRematch, fromOpponent);
  view->Register("RequestLastState", this, &GameManager::RequestLastState, fromOpponent);
  view->Register("RequestLastCueballPos", this, &GameManager::RequestLastCueballPos, fromOpponent);
  view->Register("OnReceiveLastCueballPos", this, &GameManager::OnReceiveLastCueballPos, fromOpponent);
  view->Register("OnPlayerJoined", this, &GameManager::OnPlayerJoined, fromOpponent);
  view->Register("SelectCueOnline", this, &GameManager::SelectCueOnline, fromOpponent);
  view->Register("OnRequestForCues", this, &GameManager::OnRequestForCues, fromOpponent);
  view->Register("OnReceivePlayerCues", this, &GameManager::OnReceivePlayerCues, fromOpponent);
  rooms::Client::Main().AddListener(object().Add<OwnershipGrant>());
}

void GameManager::OnMatchReport(int matchId, TurnType turn, MatchReport report) {
  const std::shared_ptr<Match> match = GetMatchById(matchId);
  if (!match) return Log::Info("find no match for report!");
  if (match->id == room->Match->id) return;
  // The chart shows the match's state beside the report, so the state is brought up to date first.
  if (report == MatchReport::started) match->isStarted = true;
  uiManager->OnMatchReport(matchId, turn, report);
  // That is the last shooter, who may have lost. The winner's own word corrects it, and is then final.
  if (report == MatchReport::ended && match->winner == TurnType::none) match->winner = turn;
}

void GameManager::OnPlayerStateChanged(const rooms::Player& player, const rooms::Properties&) {
  const std::shared_ptr<Player> seat = FindSeat(*room, player);
  if (!seat) return Log::Info("player state changed exception: player {} has no seat", player.actorNumber);
  const CueParameters& cue = *seat->profile->data.cue;
  Log::Info("PlayerStateChanged: {}  {}  {}", seat->profile->client_id, cue.name, cue.currentCharge);
}

}  // namespace lumen
