/*
 * Shows a challenge from another player and carries out the answer. Show keeps a copy in item,
 * which Accept checks for its mode, its room and its fee, in that order, before it enters the
 * private match. A finished answer goes through Settle, which empties item, clears the game's
 * pending flag and closes the popup. Close alone leaves both item and flag as they are.
 */
#include "ui/lobby/ui_challenge_popup.h"

#include "config/config.h"
#include "device/analytics.h"
#include "device/audio_manager.h"
#include "economy/shop.h"
#include "platform/host/device_services.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "servicelib/download_manager.h"
#include "session/game_manager.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/ui_hall.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"

namespace lumen {
namespace {

constexpr char kDownloadTag[] = "UIChallengePopup";

// Otherwise a push could send the player into anybody's room.
bool NamesRoomOfBoth(const ChallengeItem& challenge) {
  const std::string& me = GameManager::instance->profile->client_id;
  // Either order of the two ids will do: between players a and b, the rooms made from (a, b) and
  // (b, a) pass, and one made from (a, c) does not. UIChallengeItem::Send puts the sender first.
  return challenge.room == ChallengeRoom(challenge.client_id, me) ||
         challenge.room == ChallengeRoom(me, challenge.client_id);
}

}  // namespace

void UIChallengePopup::Show(const ChallengeItem& challenge) {
  item = challenge;
  tween->PlayForward();
  ShowAvatar(challenge.avatar, *avatarIcon, *downloadedAvatar, /*addToStart=*/true, /*retry=*/true,
             kDownloadTag);
  nameLbl->SetText(ShownName(challenge.name));
  // SetMode leaves the labels alone for an unknown mode, so without this the captions of the
  // previous challenge would stay.
  for (const Ref<Label>& label : {modeLbl, ruleLbl, feeLbl}) label->SetText("");
  SetMode(challenge.mode);
  if (GameManager::instance->options.vibration) DeviceServices::Get().vibrator->Vibrate();
  AudioManager::instance->FindOpponent();
}

void UIChallengePopup::SetMode(const std::string& m) {
  const std::shared_ptr<Mode> mode = GameManager::Config().GetModeByName(m);
  if (m.empty() || !mode) return;
  const ModeCaptions captions(*mode);
  modeLbl->SetText(captions.rule);
  ruleLbl->SetText(captions.option);
  feeLbl->SetText(captions.prize);
}

void UIChallengePopup::Accept() {
  // Once Settle has emptied item, a second tap ends here. A mode that the catalogue lacks also
  // ends here, with the challenge still unanswered.
  const std::shared_ptr<Mode> listed = item ? GameManager::Config().GetModeByName(item->mode) : nullptr;
  if (!listed) return;
  if (!NamesRoomOfBoth(*item)) return Settle();
  // Does not settle, so the challenge stays open and can be accepted again once the player has
  // enough.
  if (!Shop::instance->CanBuy(listed->feeType, listed->fee)) {
    return UIManager::instance->OpenCurrencyPopup(EnumName(listed->feeType));
  }
  // Whoever comes first makes the room, and calls the other one to it.
  const auto onCreateRoom = [listed, challenge = *item] {
    UIManager::instance->hall->ResendMatchRequest(*listed, challenge);
  };
  GameManager::instance->CreateOrJoinPrivateMatch(item->room, listed->Copy(), /*isChallenged=*/true,
                                                  onCreateRoom);
  Settle();
}

void UIChallengePopup::Cancel() {
  Analytics::Instance()->SendEvent("hall", "challenge", "rejected");
  Settle();
}

void UIChallengePopup::Settle() {
  item.reset();
  GameManager::instance->isChallengeRequestPending = false;
  Close();
}

void UIChallengePopup::Close() {
  CancelDownloadAvatars();
  tween->PlayReverse();
}

void UIChallengePopup::CancelDownloadAvatars() { DownloadManager::Instance()->CancelByTag(kDownloadTag); }

}  // namespace lumen
