/*
 * Fills one row with a player's picture, rank, country and hours, and sends them a challenge.
 * StartSelectingMode leaves a callback with the hall, the chosen mode comes back to OnSelectMode,
 * and Send goes through the hall's token update to the social service, whose answer ends in OnSent
 * or OnNotSent. The row can be refilled during these waits, so the callbacks carry the challenge
 * they were begun for and compare it with challengeRequest before they change the row. The hall's
 * sendedRequests holds a challenge from before the request goes out, and a refusal takes it out
 * again.
 */
#include "ui/lobby/ui_challenge_item.h"

#include <algorithm>

#include "config/config.h"
#include "device/analytics.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "servicelib/widget_extensions.h"
#include "services/services.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/language_pair.h"
#include "ui/lobby/ui_hall.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"
#include "ui/widgets/rank_badge.h"

namespace lumen {
namespace {

UIHall& Hall() { return *UIManager::instance->hall; }

// Equality is that of ChallengeItem, so sending an equal challenge again leaves the list as it
// was.
void AddOnce(std::vector<ChallengeItem>& list, const ChallengeItem& item) {
  if (std::ranges::count(list, item) == 0) list.push_back(item);
}

}  // namespace

void UIChallengeItem::Init(const ChallengeItem& cr) {
  // Stored first, because ShowHours and ShowStage read the member and not the argument.
  challengeRequest = cr;
  ShowHours();
  ShowInPlayersLanguage(sentTileEn, sentTileFa);
  for (const Ref<Label>& label : {modeLbl, ruleLbl, betlbl}) label->SetText("");
  Deactivate(betlbl, betIcon);
  ShowAvatar(cr.avatar, *avatarIcon, *downloadedAvatar, /*addToStart=*/true, /*retry=*/true, "leaderboard");
  ShowRank(cr.rank, *levelIcon, *levelLbl);
  countryIcon->SetSpriteName(GameManager::Config().GetCountryIcon(cr.country));
  nameLbl->SetText(ShownName(cr.name));
  bg->color = cr.client_id == SignedInProfile().client_id ? playerColor : normalColor;
  ResetButtons();
}

void UIChallengeItem::ShowHours() {
  const HourWindow window(challengeRequest.schedule, LocalHourOffset());
  hoursRoot->SetActive(challengeRequest.schedule.active);
  ShowInPlayersLanguage(dateFromLbl, dateFromFaLbl);
  ShowInPlayersLanguage(dateToLbl, dateToFaLbl);
  const bool isFarsi = GameManager::instance->IsFarsi();
  // Both language versions get the same text, as ShowInPlayersLanguage has already dealt with
  // which one is seen.
  for (const Ref<Label>& label : {dateFromLbl, dateFromFaLbl})
    label->SetText(HourText(window.From(), isFarsi));
  for (const Ref<Label>& label : {dateToLbl, dateToFaLbl}) label->SetText(HourText(window.To(), isFarsi));

  const bool isAvailable = window.Contains(LocalHour());
  WidgetExtensions::SetActive(challengeBtn, isAvailable);
  // The two pairs take opposite conditions, so the row never claims to be available and
  // unavailable at once.
  ShowInPlayersLanguage(isAvailableEn, isAvailableFa, isAvailable);
  ShowInPlayersLanguage(isNotAvailableEn, isNotAvailableFa, !isAvailable);
}

void UIChallengeItem::Init(const std::shared_ptr<Mode>& mode) {
  if (!mode) return;
  const ModeCaptions captions(*mode);
  modeLbl->SetText(captions.rule);
  ruleLbl->SetText(captions.option);
  betlbl->SetText(captions.prize);
  Activate(betlbl, true);
  Activate(betIcon, true);
  ShowStage(Stage::sent);
}

void UIChallengeItem::Sending() { ShowStage(Stage::sending); }

void UIChallengeItem::ResetButtons() { ShowStage(Stage::plain); }

// Sets all three widgets from one stage, so at most one of them shows. On the player's own row the
// plain stage shows none, since nobody challenges themselves.
void UIChallengeItem::ShowStage(Stage stage) {
  Activate(challengeBtn, stage == Stage::plain && challengeRequest.client_id != SignedInProfile().client_id);
  sending->SetActive(stage == Stage::sending);
  sentIcon->SetActive(stage == Stage::sent);
}

void UIChallengeItem::StartSelectingMode() {
  // A page may arrive and refill this row while the player is choosing.
  Hall().StartSelectingMode(*this, WhileAlive(this, [this, target = challengeRequest](const auto& mode) {
    // The target is a copy from the moment of the tap. If the row holds another challenge by now,
    // the choice is dropped and only the chooser closes.
    challengeRequest == target ? OnSelectMode(mode) : Close();
  }));
}

void UIChallengeItem::OnSelectMode(const std::shared_ptr<Mode>& mode) {
  // Closed before the fee check, so that the chooser is gone on both ways out, the currency popup
  // included.
  Close();
  if (!Shop::instance->CanBuy(mode->feeType, mode->fee)) {
    return UIManager::instance->OpenCurrencyPopup(EnumName(mode->feeType));
  }
  Guarded("Sending a challenge", [&] { Send(mode); });
  Log::Info("selected mode = " + mode->name.value_or(""));
}

void UIChallengeItem::Send(const std::shared_ptr<Mode>& mode) {
  ChallengeItem sent = ChallengeTo(challengeRequest, *mode);
  sent.room = ChallengeRoom(SignedInProfile().client_id, challengeRequest.client_id);
  // Has to be built before client_id is overwritten below, because the message describes the
  // challenge as it stands here.
  const std::string message = ChallengeMessage(sent, *mode);
  // The player's own record of it is filed under the target.
  sent.client_id = challengeRequest.client_id;
  Sending();
  // Entered before the answer is known; OnNotSent takes it out again.
  AddOnce(Hall().sendedRequests, sent);

  const auto onReply = WhileAlive(this, [=, this](const Respond& respond) {
    Log::Info(respond.ToMaskedString());
    OnSent(sent, mode);
  });
  const auto onRefusal = WhileAlive(this, [=, this](const Respond& respond) {
    // The response type is optional, and an empty one is unequal to "404", so a refusal without a
    // type leaves the row in place.
    Log::Info(respond.ToMaskedString());
    OnNotSent(sent, /*isTargetGone=*/respond.response_type == "404");
  });
  // The request waits for the token update. Its callback does not hold the row, so the request
  // still goes out if the row has gone by then. A failed update sends nothing and is undone like a
  // refusal.
  Hall().UpdateFCMToken(
      [=](const std::string&) {
        Services::social().ChallengeRequest(sent.client_id, message, onReply, onRefusal);
      },
      WhileAlive(this, [=, this](const std::string&) { OnNotSent(sent, /*isTargetGone=*/false); }));
}

// By the time of an answer the row may stand for somebody else.
void UIChallengeItem::OnSent(const ChallengeItem& sent, const std::shared_ptr<Mode>& mode) {
  // The profile keeps the challenge whatever the row now shows; only the row's look depends on the
  // comparison below.
  AddOnce(SignedInProfile().data.challengesRequested, sent);
  if (challengeRequest == sent) Init(mode);
  Analytics::Instance()->SendEvent("hall", "challenge", "requested");
}

void UIChallengeItem::OnNotSent(const ChallengeItem& sent, bool isTargetGone) {
  // Comes before the check of the row, so that the list is corrected even when the row has been
  // refilled.
  std::erase(Hall().sendedRequests, sent);
  if (challengeRequest != sent) return;
  ResetButtons();
  Close();
  if (!isTargetGone) return;
  object().SetActive(false);
  // The row is switched off first, so the grid is laid out again with it already hidden.
  object().GetInParents<Grid>()->Reposition();
}

void UIChallengeItem::Close() { Hall().modesRoot->SetActive(false); }

void UIChallengeItem::OpenProfile() { UIManager::instance->OpenProfilePopup(challengeRequest.client_id); }

}  // namespace lumen
