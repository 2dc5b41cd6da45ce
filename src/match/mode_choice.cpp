// From the choice of a mode to the search for it, and back out again.

#include <algorithm>

#include <fmt/format.h>

#include "config/config.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "match/room.h"
#include "match/ui_connecting_popup.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/host/application.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/rooms/client.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

using StringExtentions::Cyne;
using StringExtentions::Magneta;

constexpr int kMatchIdBound = 9'999'999;

// Both languages need two placeholders in this order, amount then currency. GiveTheFeeBack formats
// them through fmt::runtime, so a mismatch shows up only when a refund is made, not when
// compiling.
constexpr char feeBackEn[] = "A player left before the start. Your {} {} entry fee is back.";
constexpr char feeBackFa[] = "یک بازیکن پیش از شروع رفت. ورودی {} {} شما برگشت.";
constexpr char coinsEn[] = "coin";
constexpr char coinsFa[] = "سکه";
constexpr char cashEn[] = "cash";
constexpr char cashFa[] = "پول نقد";

// The tint and textures are set on a copy, so the base held by the configuration keeps its look
// for the next table. A null base gives a fresh material instead.
std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& base) {
  return base ? base->Copy() : Material::Create();
}

void DressRails(const std::vector<Ref<Renderer>>& rails, const std::shared_ptr<Material>& base,
                const std::shared_ptr<Texture>& texture) {
  // One material is shared by all rails of the list, so a later change made through one rail's
  // material shows on the others too.
  const std::shared_ptr<Material> material = CopyOf(base);
  material->mainTexture = texture;
  for (const Ref<Renderer>& rail : rails) rail->material = material;
}

}  // namespace

// Replaces the room with a new one for this mode and fills it with matches. The mode object is
// shared, not copied, so the rank written below also shows in the caller's object.
void GameManager::SetMode(const std::shared_ptr<Mode>& mode) {
  Log::Info(Magneta("SetMode"));
  isLeftMatchmaking = false;
  // A new room starts with no fee to return: until the flag is raised again, GiveTheFeeBack does
  // nothing.
  isFeeAtStake_ = false;
  // Built aside, since `mode` may be the present room's own pointer.
  const auto fresh = std::make_shared<Room>();
  fresh->id = NewRoomId();
  fresh->mode = mode;
  fresh->mode->rank = profile->rank;
  fresh->version = Application::Version();
  fresh->matchMakingVersion = Config().matchMakingVersion;
  // The new room has to be in place before the matches are made, because NewMatch draws its rack
  // by the rule in room->mode.
  room = fresh;

  DressTable(room->mode->tableName.value_or(""));
  for (int index = 0; index < room->MatchesNeeded(); ++index) room->matches.push_back(NewMatch(index));
  // Practice is not stored, so "last_mode" still holds the last mode chosen for play against
  // others.
  if (!IsPracticeMode()) SecureStore::SetText("last_mode", CompactJson(room->mode->ToJson()));
}

// The lookup comes before any change, so an unknown name logs a warning and leaves the table in
// its present materials.
void GameManager::DressTable(const std::string& tableName) {
  const lumen::Config& config = Config();
  const auto table = std::ranges::find(config.tables, tableName, &TableData::name);
  if (table == config.tables.end()) return Log::Warning("The catalogue has no table named \"{}\"", tableName);
  tableMat->material = CopyOf(config.tableMat_base);
  tableMat->material->color = table->groundColor;
  DressRails(*tableHorizentalFrameMats, config.tableHorizentalFrameMat_base, table->hFrame);
  DressRails(*tableVerticalFrameMats, config.tableVerticalFrameMat_base, table->vFrame);
}

std::shared_ptr<Match> GameManager::NewMatch(int index) {
  const auto match = std::make_shared<Match>();
  // Each match draws its own rack, so the matches of a cup do not share one order of balls.
  match->ballStartPoses = DrawRack();
  match->id = Random::Range(0, kMatchIdBound);
  match->index = index;
  match->reportListener = WhileAlive(
      this, [this](int matchId, TurnType turn, MatchReport report) { OnMatchReport(matchId, turn, report); });
  Log::Info("match with id : {} initiated", Cyne(std::to_string(match->id)));
  return match;
}

int GameManager::RackSize(GameRules rule) const {
  const auto& spots =
      rule == GameRules::nine ? controller->nineBallStartPositions : controller->ballStartPositions;
  return static_cast<int>(spots.size());
}

// Shuffles as many places as the rule's rack has spots and converts the resulting fixed-point
// positions to floats. It reads room->mode, so a room must be set first.
std::vector<Vector2> GameManager::DrawRack() const {
  const std::vector<int> order = Velora::Utils::RandomList(RackSize(room->mode->rule));
  std::vector<Vector2> rack;
  for (const Keelson::KSVector2& spot : controller->GetRandomTriangleSet(order, IsNineBall())) {
    rack.push_back({spot.x.AsFloat(), spot.y.AsFloat()});
  }
  return rack;
}

void GameManager::StartPractice() {
  SetupRoom(false);
  ReadyupMatch(false);
}

// Searches with the room as it stands, so SetMode must have run before. The id is copied into the
// closure because the search runs only once the connection is up, after this call has returned.
void GameManager::FindMatch(const std::string& room_id) {
  BeginSearch([this, room_id] { MatchMaking::instance->SearchForMatch(room, room_id); });
}

void GameManager::CreateOrJoinPrivateMatch(const std::string& room_id, const std::shared_ptr<Mode>& mode,
                                           bool isChallenged, Callback onCreateRoom) {
  SetMode(mode);
  BeginSearch([this, room_id, isChallenged, onCreateRoom = std::move(onCreateRoom)] {
    // Both the first match of the list and the current one are marked. OnPlayerLeft and
    // OnLeftBeforeSetup read the mark from room->Match to decide between a new search and the main
    // menu.
    room->matches.front()->isChallenged = room->Match->isChallenged = isChallenged;
    MatchMaking::instance->StartPrivateRoom(room, room_id, onCreateRoom);
  });
}

// Runs as a chain of callbacks: the old search is cancelled, then the client goes online, and only
// then does `search` run. The page changes at once, so the player sees the waiting screen while
// the rest is under way.
void GameManager::BeginSearch(Callback search) {
  uiManager->Switch(IsTournoment() ? UIState::tournoment : UIState::searchForGame);
  if (IsTournoment()) uiManager->tournoment->SetMaxPlayers(room->mode->maxPlayers);

  const Callback onConnected = WhileAlive(this, [this, search = std::move(search)] {
    uiManager->connectingPopup->Close();
    // Set only after connecting, since OnJoinLobby and OnTimerTick take this state as their leave
    // to draw the search target.
    state = State::findingMatch;
    if (!IsTournoment()) uiManager->ShowSearchTarget(*room->mode, false);
    // The player's properties are set before the search, so that they are in place when it leads
    // into a room.
    rooms::Client::Main().SetPlayerProperties(profile->ToHashtable());
    search();
  });
  MatchMaking::instance->CancelMatchfinding(WhileAlive(this, [this, onConnected] {
    MatchMaking::instance->SwitchOnline([this] { uiManager->connectingPopup->Show(); }, onConnected);
  }));
}

// A cup's waiting room shows its seats instead.
void GameManager::OnJoinLobby() {
  if (state == State::findingMatch && !IsTournoment()) uiManager->ShowSearchTarget(*room->mode, false);
}

void GameManager::OnTimerTick(float) {
  if (state == State::findingMatch && !IsTournoment()) uiManager->ShowSearchTarget(*room->mode, true);
}

void GameManager::OnPlayerEnter(const rooms::Player&) {
  if (!IsTournoment()) return;
  // The count is read afresh from the member list rather than raised by one, so a repeated call
  // cannot make it drift.
  uiManager->tournoment->SetReadyPlayers(static_cast<int>(rooms::Client::Main().Players().size()));
}

// Counts the members who stay; null counts everybody. The leaver is filtered by actor number, so
// it does not matter whether the list still holds them: of four members with one leaving, three
// are shown either way.
void GameManager::ShowWaitingRoomSeats(const rooms::Player* leaving) {
  if (!IsTournoment() || !rooms::Client::Main().CurrentRoom()) return;
  const auto players = rooms::Client::Main().Players();
  const auto stays = [leaving](const rooms::PlayerPtr& player) {
    return !leaving || player->actorNumber != leaving->actorNumber;
  };
  uiManager->tournoment->SetReadyPlayers(static_cast<int>(std::ranges::count_if(players, stays)));
}

void GameManager::OnNoMatchFound() {
  Log::Info("OnNoMatchFound");
  isLeftMatchmaking = false;
  uiManager->Switch(UIState::mainmenu);
}

// Inside a room this only raises the flag and tears nothing down; outside one, QuitRoom runs at
// once.
void GameManager::LeftMatchMaking() {
  Log::Info(Magneta("Left Match making..."));
  if (IsInRoom()) {
    isLeftMatchmaking = true;
  } else {
    QuitRoom();
  }
}

void GameManager::QuitRoom() {
  // The seat may share its cue with the signed-in profile, so the pointer is replaced, never the content.
  Me()->profile->data.cue = std::make_shared<CueParameters>();
  MatchMaking::instance->CancelMatchfinding();
  controller->ResetData();
  // Routines stop before the match data is cleared, so none of them goes on working with emptied
  // data.
  StopAllRoutines();
  ClearMatchData();
  isLeftMatchmaking = false;
  uiManager->ActiveHandIcon(false);
  MatchMaking::instance->Leave();
  // Quitting drops the claim to a refund, so a caller that owes one must call GiveTheFeeBack
  // first, as OnLeftBeforeSetup does.
  isFeeAtStake_ = false;
}

void GameManager::GiveTheFeeBack() {
  // Reading and clearing the flag in one step makes the refund happen at most once per stake,
  // however many leave events arrive.
  if (!std::exchange(isFeeAtStake_, false)) return;
  const Mode& mode = *room->mode;
  // A fee of any type other than coin is returned as cash.
  const bool isCoin = mode.feeType == CurrencyType::coin;
  Shop::instance->Give(isCoin ? Itemtype::coin : Itemtype::cash, "match_fee_back", mode.fee);
  Save("GiveTheFeeBack");
  const std::string amount = std::to_string(mode.fee);
  uiManager->popup->ShowPopup(
      false, {.msg = IsFarsi() ? fmt::format(fmt::runtime(feeBackFa), amount, isCoin ? coinsFa : cashFa)
                               : fmt::format(fmt::runtime(feeBackEn), amount, isCoin ? coinsEn : cashEn),
              .cancelBtn = true,
              .cancelTitle = IsFarsi() ? "باشه" : "Ok"});
}

void GameManager::OnLobbyUpdated(const std::vector<rooms::LobbyInfo>&) {
  uiManager->UpdateModesPlayersInfo();
}

// Before any lobby data has come in, the question goes to MatchMaking. Once there is data, a lobby
// that is not in it counts as having 0 players.
int GameManager::GetLobbyPlayersCount(const std::string& name) const {
  if (lobbiesData.empty()) return MatchMaking::instance->GetLobbyPlayersCount(name);
  const auto found = std::ranges::find(lobbiesData, name, &LobbyCount::name);
  return found == lobbiesData.end() ? 0 : found->count;
}

}  // namespace lumen
