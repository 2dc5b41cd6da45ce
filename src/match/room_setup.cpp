// From a found room to a match that is about to start: the fee, the seats and the ready-up.

#include <algorithm>

#include "config/config.h"
#include "device/analytics.h"
#include "economy/achievements.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "match/room.h"
#include "match/tournament_manager.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/rooms/client.h"
#include "servicelib/download_manager.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using StringExtentions::Green;
using StringExtentions::Magneta;
using StringExtentions::Yellow;

void FetchIcon(const std::shared_ptr<Avatar>& avatar) {
  if (!avatar->HasLink() || avatar->downloadedIcon) return;
  const auto keep = [avatar](const std::shared_ptr<Texture>& icon) { avatar->downloadedIcon = icon; };
  DownloadManager::Instance()->DownloadImage(*avatar->iconLink, keep, {}, /*addToStart=*/false,
                                             /*retry=*/true);
}

// Nothing when a member's profile is unreadable, or names another account than the one the room service
// vouches for: the profile is only what the member says of itself.
std::optional<std::vector<std::shared_ptr<Player>>> ReadPlayers(const rooms::Room& joined) {
  std::vector<std::shared_ptr<Player>> players;
  for (const rooms::PlayerPtr& member : joined.players) {
    const auto player = players.emplace_back(std::make_shared<Player>());
    player->roomPlayer = member;
    player->actorNumber = member->actorNumber;
    try {
      player->profile = Profile::FromHashtable(member->properties);
    } catch (const std::exception& error) {
      Log::Warning("Unreadable profile of player {}: {}", member->actorNumber, error.what());
      return std::nullopt;
    }
    // The game's own rooms show every member's account, and one that hides them vouches for nobody.
    if (member->userId != player->profile->client_id) {
      Log::Warning("Player {} is {} but shows the profile of {}", member->actorNumber, member->userId,
                   player->profile->client_id);
      return std::nullopt;
    }
  }
  return players;
}

// The mode of that name in this game's own catalogue, when the room's record is exactly it; the rank is the
// creator's, which the search has already held against this player's.
std::shared_ptr<Mode> OwnModeOf(const Mode& published) {
  const std::shared_ptr<Mode> own = GameManager::Config().GetModeByName(published.name.value_or(""));
  if (!own) return nullptr;
  Json ownRecord = own->ToJson();
  Json publishedRecord = published.ToJson();
  for (Json* record : {&ownRecord, &publishedRecord}) record->erase("rank");
  return ownRecord == publishedRecord ? own : nullptr;
}

void SeatForPractice(Player& seat, TurnType turn, const std::string& name) {
  seat.turn = turn;
  seat.profile = std::make_shared<Profile>();
  seat.profile->name = name;
  seat.profile->client_id = std::to_string(Random::Range(-1000, 1000));
  seat.profile->data.avatar->icon = "default";
  seat.profile->data.avatar->iconLink = "";
}

void LogBracket(const Room& room, const Player& me, const Player& opponent) {
  for (const auto& player : room.players) {
    Log::Info("Player {}: actorId {}, client_id {}", player->actorNumber, player->profile->actorId,
              player->profile->client_id);
  }
  for (const auto& match : room.matches) {
    Log::Info("Match {}{}: {} against {}, turn {}", match->id, match == room.Match ? " (mine)" : "",
              match->player1->actorNumber, match->player2->actorNumber, EnumName(match->turn));
  }
  Log::Info("Me : {} {}", me.actorNumber, me.profile->client_id);
  Log::Info("Opp : {} {}", opponent.actorNumber, opponent.profile->client_id);
}

}  // namespace

void GameManager::OnMatchFound(bool isRejoin) {
  state = State::setupRoom;
  onSetupGame = nullptr;
  Log::Info("OnMatchFound isrejoin: {}", BoolText(isRejoin));
  uiManager->InitFooterButtons(false, false, false, false);
  if (isRejoin) return SetRoomAndPlayers(true);
  // Nobody pays for a room whose players cannot be read or are not who they say.
  const rooms::Room* joined = rooms::Client::Main().CurrentRoom();
  if (!joined || !ReadPlayers(*joined)) return AbandonRoom();
  // Nor for one whose rules, rewards or racks are not this game's own.
  const std::shared_ptr<Room> published = Room::TryFromProperties(joined->options.properties);
  if (!published || !IsPlayable(*published)) {
    Log::Warning("The room's record is not a game of this catalogue");
    return AbandonRoom();
  }

  Shop::instance->Take(room->mode->feeType, "match_fee", room->mode->fee);
  isFeeAtStake_ = true;
  SaveFee("OnMatchFound", [this] { SetRoomAndPlayers(false); });
}

void GameManager::SaveFee(const std::string& from, Callback onSaved) {
  // By the time the backend answers, the player may have walked away and chosen another mode.
  const auto whileInThisRoom = [this, paidFor = room](Callback step) -> Callback {
    return WhileAlive(this, [this, paidFor, step] {
      if (room == paidFor) step();
    });
  };
  const auto onDropped = [this, from, onSaved] {
    if (!isOnline || !CanSave()) return AbandonRoom();
    // Only overtaken by another save, which is left to finish before this one is made again.
    const auto saveAgain = [this, from, onSaved] { SaveFee(from, onSaved); };
    MonoExtentions::Until(
        this, [this] { return !building_; }, saveAgain);
  };
  Save(from, nullptr, whileInThisRoom(onSaved), whileInThisRoom([this] { AbandonRoom(); }),
       whileInThisRoom(onDropped));
}

void GameManager::AbandonRoom() {
  QuitRoom();
  uiManager->Switch(UIState::mainmenu);
}

void GameManager::SetRoomAndPlayers(bool isRejoin) {
  const rooms::Room* joined = rooms::Client::Main().CurrentRoom();
  if (!joined) return AbandonRoom();
  const std::shared_ptr<Room> published = Room::TryFromProperties(joined->options.properties);
  auto players = ReadPlayers(*joined);
  if (!published || !IsPlayable(*published) || !players) return AbandonRoom();
  // Losers walk away from a tournament under way. Their seats are known from the opponent's table.
  if (isRejoin && IsTournoment() && players->size() < room->players.size()) players = room->players;

  // Only the creator's record is the published one. Being the master says nothing: the creator may have left.
  if (published->id != room->id) room = published;
  room->mode = OwnModeOf(*published->mode);
  room->players = *players;
  for (const auto& player : room->players) FetchIcon(player->profile->data.avatar);
  if (IsTournoment()) uiManager->tournoment->SetReadyPlayers(static_cast<int>(room->players.size()));
  SetupRoom(isRejoin);
}

bool GameManager::IsPlayable(const Room& published) const {
  const bool isNineBall = published.mode->rule == GameRules::nine;
  const auto hasRackOfThisTable = [&](const std::shared_ptr<Match>& match) {
    return controller->IsRackOfThisTable(match->ballStartPoses, isNineBall);
  };
  return OwnModeOf(*published.mode) && std::ssize(published.matches) == published.MatchesNeeded() &&
         std::ranges::all_of(published.matches, hasRackOfThisTable);
}

void GameManager::SetupRoom(bool isRejoin) {
  if (IsPracticeMode()) return SetupPractice();
  IsTournoment() ? SetupTournament(isRejoin) : SetupDuel(isRejoin);
  Log::Info("{}{}{} and Rule is: {}  room turn is: {} and i am : {}  and opponent is :{} is rejoin: {}",
            Magneta("Setup Room"), Green("room id: "), room->Match->id, EnumName(room->mode->rule),
            Yellow(EnumName(room->Match->turn)), EnumName(Me()->turn), Yellow(EnumName(Opponent()->turn)),
            BoolText(isRejoin));
}

void GameManager::SetupPractice() {
  const std::shared_ptr<Match> match = room->Match = room->matches.at(0);
  match->turn = static_cast<TurnType>(Random::Range(1, 3));
  SeatForPractice(*match->player1, TurnType::player1, IsFarsi() ? "بازیکن یک" : "player one");
  SeatForPractice(*match->player2, TurnType::player2, IsFarsi() ? "بازیکن دو" : "player two");
}

void GameManager::SetupTournament(bool isRejoin) {
  if (room->players.size() != room->mode->maxPlayers) return AbandonRoom();
  const std::shared_ptr<Match> mine = tour->Init(room->mode, room->players, room->matches, profile);
  if (!mine) return AbandonRoom();
  room->Match = mine;
  LogBracket(*room, *Me(), *Opponent());

  // A player who left meanwhile gave this one the fee back, and the search for another has begun.
  const auto onReady = [this, isRejoin, bracket = room] {
    if (room != bracket || !IsInRoom() || (!isRejoin && !IsFeeAtStake())) return;
    uiManager->Switch(UIState::tourChart);
    ReadyupMatch(isRejoin);
  };
  uiManager->tournoment->OnTournomentReady(room->mode, room->matches, WhileAlive(this, onReady));
}

void GameManager::SetupDuel(bool isRejoin) {
  const std::shared_ptr<Match> match = room->Match = room->matches.at(0);
  match->player1 = room->players.at(0);
  // An opponent who has gone already leaves an empty seat, and so loses when the ready-up ends.
  match->player2 = room->players.size() > 1 ? room->players[1] : std::make_shared<Player>();
  match->player1->turn = match->turn = TurnType::player1;
  match->player2->turn = TurnType::player2;
  if (match->isChallenged && !match->isRematch) {
    Guarded("Analytics", [] { Analytics::Instance()->SendEvent("hall", "challenge", "accepted"); });
  }
  // The result pays a recent opponent's match as a rematch, so the versus screen must say so first.
  const std::vector<std::string>& recent = profile->data.lastOpponents;
  const std::string& opponentId = Opponent()->profile->client_id;
  if (!opponentId.empty() && std::ranges::count(recent, opponentId) > 0) match->isRematch = true;
  ReadyupMatch(isRejoin);
}

void GameManager::ReadyupMatch(bool isRejoin) {
  MatchMaking::instance->StopAllRoutines();
  StopAllRoutines();
  // A shot that arrives from here on is of the new game, from a phone that was ready first.
  if (!isRejoin) controller->ForgetShotInProgress();
  if (IsMyTrun()) room->Match->Report(MatchReport::started);
  if (IsTournoment() && room->Match->IsMyMatch(Me()->profile) && !isRejoin) CountTournamentStage();
  Start(uiManager->OnReadyupMatch(room->mode, room->Match, isRejoin, isLeftMatchmaking,
                                  WhileAlive(this, [this, isRejoin] { OnReadiedUp(isRejoin); })));
}

void GameManager::CountTournamentStage() {
  const MatchStage stage = room->Match->stage;
  if (stage == MatchStage::quarter) return;
  const AchievementCondition reached = stage == MatchStage::final ? AchievementCondition::tournamentFinalist
                                                                  : AchievementCondition::tournament2ndRound;
  achievements->CheckAchievement(reached, 1, /*incremental=*/true, /*save=*/true);
}

void GameManager::OnReadiedUp(bool isRejoin) {
  isLeftMatchmaking = false;
  if (!IsPracticeMode()) {
    // It is this player who left, which must not pass for the opponent's absence.
    if (!IsInRoom()) return AbandonRoom();
    if (!IsListed(Opponent()->roomPlayer.get())) {
      Log::Info("Opponent.roomPlayer is null so easy win!");
      if (room->Match->winner == TurnType::none) EndGame(EndGameCondition::leave, Me()->turn, false);
      return;
    }
  }
  state = State::gaming;
  StartMatch(isRejoin);
}

bool GameManager::IsListed(const rooms::Player* member) {
  const rooms::Room* joined = rooms::Client::Main().CurrentRoom();
  return member && joined && joined->FindPlayer(member->actorNumber);
}

}  // namespace lumen
