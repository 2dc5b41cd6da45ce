// The hall's opening and closing, its mode chooser, its pushes and its board.

#include "ui/lobby/ui_hall.h"

#include "config/config.h"
#include "device/push_setup.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/host/device_services.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/download_manager.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "social/ui_leaderboard.h"
#include "table/helpers/view_helpers.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/ui_challenge_item.h"
#include "ui/lobby/ui_challenge_popup.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/shop/card_pool.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"
#include "ui/widgets/rank_badge.h"

namespace lumen {
namespace {

constexpr char kDownloadTag[] = "hall";
constexpr char kBoardPeriod[] = "weekly";

void LogReply(const Respond& respond) { Log::Info(respond.ToMaskedString()); }

}  // namespace

// The board covers one week, so the weekend event discards it and the next look loads a new one.
void UIHall::OnStart() { Clock::onWeekend.Add(this, &UIHall::OnEndtimeReached); }

void UIHall::Open() {
  // Both lists start again from their first entry at each opening.
  getItemsFrom = getRequestsItemsFrom = 0;
  ShowPlayer();
  leaderboard->ForceClose();
  ShowSchedule();
  InitialOrders();
  object().SetActive(true);
}

void UIHall::ShowPlayer() {
  const Profile& me = *GameManager::instance->profile;
  ShowAvatar(me.data.avatar, *avatarIcon, *downloadedAvatar, /*addToStart=*/true, /*retry=*/true,
             kDownloadTag);
  nameLbl->SetText(me.name.value_or(""));
  ShowRank(me.rank, *rankIcon, *rankLbl);
  countryIcon->SetSpriteName(GameManager::Config().GetCountryIcon(me.country));
}

void UIHall::Close() {
  // Hidden separately, so that a half-made choice is not still on screen when the hall is opened
  // again.
  modesRoot->SetActive(false);
  CancelDownloadAvatars();
  object().SetActive(false);
  DropBoard();
}

void UIHall::CancelDownloadAvatars() { DownloadManager::Instance()->CancelByTag(kDownloadTag); }

// Starts the chooser at its first step, the base modes. The callback is kept until InitialModes
// hands it to the cards, and a later call replaces it together with the item.
void UIHall::StartSelectingMode(UIChallengeItem& item, SelectCallback onChosen) {
  currentItem = item;
  OnSelectMode = std::move(onChosen);
  modesRoot->SetActive(true);
  baseModesRoot->SetActive(true);
  modeListRoot->SetActive(false);
}

void UIHall::SelectMode(const std::string& mode) {
  // Another name leaves the chooser as it is. Eight ball gets a card for each mode, nine ball a
  // single one.
  if (mode == "8ball") InitialModes(GameMode::normal, GameRules::eight, /*choosable=*/false);
  if (mode == "9ball") InitialModes(GameMode::normal, GameRules::nine, /*choosable=*/true);
}

void UIHall::InitialModes(GameMode mode, GameRules rule, bool choosable) {
  baseModesRoot->SetActive(false);
  modeListRoot->SetActive(true);
  modes = GameManager::Config().Getmodes(mode, rule);
  // The one card stands for all bets: of five modes only the first is kept here, and
  // UIModeOptions::SetMode fetches the full list for the bet popup. The check for an empty list
  // matters, since resize(1) would then add a null mode.
  if (choosable && !modes.empty()) modes.resize(1);

  // Emptied first, because the callback below appends each card and those of the last choice would
  // otherwise stay in the list.
  modesScaleList->childs.clear();
  FillCards(generatedModes, modePrefab, *modeGrid, modes, [this](UIModeOptions& card, const auto& offered) {
    card.Init(offered->Copy(), OnSelectMode);
    modesScaleList->childs.emplace_back(card.object());
  });
  // Without cards there is nothing to scroll or to centre on.
  if (modes.empty()) return Log::Info("No Mode found with options");
  modesRoot->SetActive(true);
  modeList->ResetPosition();
  modeListSnap->Recenter();
}

// Fetches the token, stores it, then passes it to the backend, and calls onComplete only after the
// backend's success. A failure on the way goes to onError, which runs before this method returns
// when push is not initialised.
void UIHall::UpdateFCMToken(TextCallback onComplete, TextCallback onError) {
  if (!PushSetup::isPushInitialized) return onError("Push messaging is not initialised yet");
  DeviceServices::Get().push->FetchToken([onComplete, onError](const PushTask& task) {
    // A fetch that completes with an empty token counts as failed, so an empty one is never stored
    // or sent on.
    if (task.status != PushTask::Status::completed || task.result.empty()) {
      return onError("The push token could not be fetched");
    }
    // Stored without waiting for the backend, so it is kept even if the backend then refuses it.
    SecureStore::SetText("fcm_token", task.result);
    Services::social().UpdateFCMToken(
        task.result, [onComplete, token = task.result](const Respond&) { onComplete(token); },
        [onError](const Respond& respond) { onError(respond.response_type.value_or("")); });
  });
}

void UIHall::OnRequestReceived(const ChallengeItem& item) { challengePopup->Show(item); }

void UIHall::ResendMatchRequest(const Mode& mode, const ChallengeItem& item) {
  // The target and the message are made now and held by the callback, since mode and item are
  // references that may be gone when the token arrives.
  const auto send = [target = item.client_id,
                     message = ChallengeMessage(ChallengeTo(item, mode), mode)](const std::string&) {
    Services::social().ChallengeRequestResend(target, message, LogReply, LogReply);
  };
  UpdateFCMToken(send, [](const std::string& error) { Log::Info(error); });
}

// Gives no callback for a newly made room, unlike UIChallengePopup::Accept, so nobody is called to
// it from here.
void UIHall::CreateRoomAndWait(const std::shared_ptr<Mode>& mode, const std::string& roomID) {
  GameManager::instance->CreateOrJoinPrivateMatch(roomID, mode, /*isChallenged=*/true);
  Close();
}

void UIHall::GetLeaderboard() {
  leaderboard->object().SetActive(true);
  leaderboard->loading->SetActive(true);
  // The panel and its loading sign are already up, so a second tap just waits for the reply that
  // is on its way.
  if (loadInProgress) return;
  // A loaded board is shown again without a request until DropBoard clears it.
  if (boardData) return GenerateBoard(*boardData);

  loadInProgress = true;
  const auto onBoard = [this](const Respond& respond) {
    // Cleared before the check below, or a reply to a closed hall would block later loads.
    loadInProgress = false;
    // A reply that finds the hall closed is thrown away, and the next look asks again.
    if (!object().IsActive()) return;
    boardData = Board::FromJson(respond.ParseData(), /*isClub=*/false, /*scoreIsWin=*/true);
    GenerateBoard(*boardData);
  };
  Services::social().Leaderboard("hall", kBoardPeriod, GameManager::instance->profile->data.hallWins,
                                 WhileAlive(this, onBoard),
                                 WhileAlive(this, [this](const Respond&) { loadInProgress = false; }));
}

void UIHall::GenerateBoard(const Board& board) {
  leaderboard->Initial(board.rewards, kBoardPeriod, UIManager::instance->state, /*ofClubs=*/false);
  leaderboard->Generate(board.rows, board.me, /*ofClubs=*/false);
}

void UIHall::OnEndtimeReached() { DropBoard(); }

// Clears the data and the loading flag together, so that the next GetLeaderboard gets past both of
// its early returns and sends a request.
void UIHall::DropBoard() {
  if (leaderboard->object().IsActive()) leaderboard->ForceClose();
  leaderboard->CancelDownloadAvatars();
  boardData.reset();
  loadInProgress = false;
}

}  // namespace lumen
