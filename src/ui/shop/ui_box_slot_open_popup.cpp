/*
 * Drives the dialog that a locked box in a slot brings up, and the exchange dialog that shortens a
 * running unlock for cash. Open keeps the box in a member that the other methods read, then picks
 * one of three offers: hurry this box's unlock, open it at once while another unlocks, or start
 * its unlock. The offers share one button, so each replaces its click handler and caption.
 * Payments go through Shop, and paid openings end in the slot's own Open. The exchange dialog
 * works on the same shared box and moves its timer forward on Confirm.
 */
#include "ui/shop/ui_box_slot_open_popup.h"

#include <algorithm>

#include "config/config.h"
#include "device/audio_manager.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/shop.h"
#include "platform/audio/audio_source.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// One cash buys one hour, so a counter of 3 takes 10800 seconds off the wait.
constexpr std::int64_t kSecondsPerCash = 3600;
// Caps what the label shows, not what is bought: with 300000 seconds left and nothing chosen, the
// label counts 200000.
constexpr std::int64_t kLongestShownTime = 200000;
constexpr std::int64_t kLongestBaseTime = 2000000;
constexpr float kScrollResetDelay = 0.05f;

std::int64_t Cash() { return GameManager::instance->profile->cash; }

float SecondsLeft(const ItemBox& box) { return static_cast<float>(box.openTimer->remain); }

// A box won in a match is named like its mode, whose own definition of it comes before the catalogue's.
std::optional<ItemChance> LargestReward(const ItemBox& box, Itemtype type) {
  // A box without a name is looked up as an empty string, and the result is used just for boxes
  // received from a match.
  const auto mode = GameManager::Config().GetModeByName(box.name.value_or(""));
  if (mode && box.receiveType == ReceiveType::match) {
    const auto own = std::ranges::find(mode->boxPrizes, box.name, &BoxBase::name);
    // The mode's definition wins only if it has a rule for this type. Otherwise the catalogue's
    // rule is used, and the result is empty when that has none either.
    if (own != mode->boxPrizes.end() && FirstRule(*own, type)) return FirstRule(*own, type);
  }
  return FirstRule(BoxDefinition(box.name, box.type), type);
}

}  // namespace

void UIExchangingPopup::Init(const std::shared_ptr<ItemBox>& unlocking, const std::string& icon) {
  box = unlocking;
  boxIcon->SetSpriteName(icon);
  // A copy of the remaining time, which OnSecond counts down from here, so the dialog needs no
  // further reading of the box's timer to show the wait.
  baseTime = box->openTimer->remain;
  counter = 0;
  updateTween->Restart();
  // Derives the time left from baseTime and counter, so both must be set before this call. IsOver
  // relies on that result.
  UpdateView();
  Clock::AddListener(this, &UIExchangingPopup::OnSecond);
  object().SetActive(true);
}

std::int64_t UIExchangingPopup::SecondsBought() const { return counter * kSecondsPerCash; }

void UIExchangingPopup::OnSecond() {
  // Stops at zero, so a dialog left standing past the end of the unlock shows it as open rather
  // than a negative time.
  baseTime = std::clamp<std::int64_t>(baseTime - 1, 0, kLongestBaseTime);
  UpdateView();
}

void UIExchangingPopup::UpdateView() {
  counterLbl->SetText(std::to_string(counter));
  userCashLbl->SetText(std::to_string(Cash() - counter));
  // Must precede the timer label, because IsOver tests this value. With 5000 seconds left, a
  // counter of 1 leaves 1400, while a counter of 2 gives -2200, which is clamped to 0 and shown as
  // open.
  time = std::clamp<std::int64_t>(baseTime - SecondsBought(), 0, kLongestShownTime);
  timerLbl->SetText(IsOver() ? "Is Open!"
                             : Clock::TimeFromSeconds(static_cast<float>(time), true, true, true));
}

void UIExchangingPopup::ModifyTime(int value) {
  // Adding stops once the cash chosen already covers the whole wait, and taking away stops at
  // zero. In both cases the tween does not play either.
  if (value >= 0 ? IsOver() : counter == 0) return;
  updateTween->Restart();
  updateTween->PlayForward();
  // Keeps the counter between zero and the cash owned: with 5 cash and a counter of 4, adding 3
  // gives 5, and then taking 10 gives 0.
  counter = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(counter + value, Cash())));
  UpdateView();
}

void UIExchangingPopup::Confirm() {
  // This merely hides the dialog. The counter and the box stay in place for the lines below.
  Close();
  // The box may have become ready or left the player's boxes while the dialog stood open, and then
  // nothing is charged.
  if (counter <= 0 || !box->isLock || !IsHeld(box)) return;
  Shop::instance->Take(CurrencyType::cash, "box_exchange_time", counter);
  UIManager::instance->UpdateUI(false, true, false);
  // The end and the remaining time move by the same amount, so that the timer's two figures still
  // agree.
  box->openTimer->end -= SecondsBought();
  box->openTimer->remain -= SecondsBought();
  GameManager::instance->Save("Exchanging");
  // With the unlock done there is nothing left to hurry, so the dialog underneath goes as well.
  if (box->openTimer->IsDone()) UIManager::instance->boxSlotsPopup->Close();
}

void UIExchangingPopup::Close() { object().SetActive(false); }

void UIBoxSlotOpenPopup::Open(const std::shared_ptr<ItemBox>& locked, const Ref<UIBoxesSlotItem>& uiItem) {
  // The previous box must be let go before the member is replaced, or its progress would go on
  // writing into this dialog's notice.
  if (box) box->onProgress.Remove(this, &UIBoxSlotOpenPopup::UpdateTimer);
  // A wait left from an earlier box would otherwise turn the button into an unlock offer in the
  // middle of another choice.
  until.Stop();
  box = locked;
  object().SetActive(true);
  // The exchange button starts hidden, and OfferToHurry alone brings it back, since there is no
  // running time to shorten in the other two cases.
  Deactivate(cueDetailsPopup, exchangingPopup, exchangeBtn);

  icon->SetSpriteName(BoxDefinition(box->name, box->type).icon);
  // Written as the slot writes it, so that both name the box alike.
  titleLbl->SetText(BoxTitle(box->name, box->type));
  prizeIcon->SetSpriteName(box->prizeType == CurrencyType::coin ? coinIcon : cashIcon);
  ShowLargestRewards();

  if (box->openTimer->inProgress) {
    OfferToHurry(uiItem);
  } else if (PlayerBoxes().anyBoxIsIngProgress()) {
    // Here another box is unlocking, so this one can be opened for its price but its own unlock
    // cannot be started yet.
    OfferToJumpTheQueue(uiItem);
  } else {
    OfferUnlock(uiItem);
  }
  LayOutChoices();
}

void UIBoxSlotOpenPopup::ShowLargestRewards() {
  const auto coins = LargestReward(*box, Itemtype::coin);
  const auto pieces = LargestReward(*box, Itemtype::upgrade);
  maxCountLbl->SetText(coins ? std::to_string(coins->max) : "");
  cuePiceCountLbl->SetText(pieces ? std::to_string(pieces->max) + "x" : "");
}

void UIBoxSlotOpenPopup::OfferToHurry(const Ref<UIBoxesSlotItem>& uiItem) {
  // Fills in the notice at once, since the listener added next writes it only when the timer
  // reports progress.
  UpdateTimer(SecondsLeft(*box));
  box->onProgress.Add(this, &UIBoxSlotOpenPopup::UpdateTimer);
  Activate(exchangeBtn, true);
  OfferFastOpen(InPlayersLanguage("Open Now:", "همین حالا باز کن"), uiItem);
}

void UIBoxSlotOpenPopup::OfferToJumpTheQueue(const Ref<UIBoxesSlotItem>& uiItem) {
  noticeLbl->SetText(
      InPlayersLanguage("Another box is currently begin unlocked", "جعبه دیگری در حال باز شدن است"));
  OfferFastOpen(InPlayersLanguage("Open Now", "همین حالا باز کن"), uiItem);
  // Once no box is unlocking, the button changes from paying to starting the unlock. The choices
  // are laid out again because OfferUnlock hides the notice and the price icon.
  until = MonoExtentions::Until(
      this, [] { return !PlayerBoxes().anyBoxIsIngProgress(); },
      [this, uiItem] {
        OfferUnlock(uiItem);
        LayOutChoices();
      });
}

void UIBoxSlotOpenPopup::OfferFastOpen(const std::string& caption, const Ref<UIBoxesSlotItem>& uiItem) {
  Activate(noticeLbl, true);
  Activate(prizeIcon, true);
  buttonLbl->SetText(caption + "\n" + std::to_string(box->openPrize));
  // The box is read from the member at the click, and FastOpen takes its own copies, which outlast
  // this dialog's interest in the box.
  button->onClick.Set([this, uiItem] { FastOpen(box, uiItem); });
}

void UIBoxSlotOpenPopup::OfferUnlock(const Ref<UIBoxesSlotItem>& uiItem) {
  Deactivate(noticeLbl, prizeIcon);
  buttonLbl->SetText(InPlayersLanguage("Start Unlock\n", "شروع باز شدن\n") +
                     UnlockTimeText(SecondsLeft(*box)));
  button->onClick.Set([this, uiItem] { StartUnlock(uiItem); });
}

void UIBoxSlotOpenPopup::LayOutChoices() {
  downsideGrid->Reposition();
  ResetScrollAfter(kScrollResetDelay, downsideScroll);
}

void UIBoxSlotOpenPopup::StartUnlock(const Ref<UIBoxesSlotItem>& uiItem) {
  // Remembers the box it was started for, because the member may hold another one by the time the
  // callback runs. The slot is redrawn only if it still shows that same box.
  const auto onStart = [this, uiItem, started = box] {
    if (uiItem && uiItem->box == started) uiItem->Init(started, 0, 0);
    AudioManager::instance->uiPlayer->PlayOneShot(startOpenSound);
    Close();
  };
  PlayerBoxes().StartOpenProgress(box, WhileAlive(this, onStart), nullptr);
}

void UIBoxSlotOpenPopup::FastOpen(std::shared_ptr<ItemBox> hurried, Ref<UIBoxesSlotItem> uiItem) {
  Close();
  // The slot may have been refilled or emptied since the dialog opened, and then no price is
  // taken.
  if (uiItem->box != hurried) return;
  if (!hurried->isLock) return uiItem->Open(true);

  // Runs after the payment, possibly later, so it holds the box and the slot itself. The lock must
  // go first: the slot's Open would send a box that is still locked back to this dialog. The timer
  // is stopped before Init, which reads its progress to choose the slot's look.
  const auto onPaid = [hurried, uiItem] {
    hurried->isLock = false;
    hurried->openTimer->Stop();
    uiItem->Init(hurried, 0, 0);
    uiItem->Open(true);
    GameManager::instance->Save("using FastOpen");
  };
  Shop::instance->Take(hurried->prizeType,
                       "box_FastOpen_" + hurried->name.value_or("") + "_" + EnumName(hurried->type),
                       hurried->openPrize, onPaid, true);
}

void UIBoxSlotOpenPopup::UpdateTimer(float p) {
  noticeLbl->SetText(InPlayersLanguage("Unlocking takes:\n", "زمان باز شدن\n") + UnlockTimeText(p));
}

void UIBoxSlotOpenPopup::ShowBoxRewardsInfo() {
  const bool isFarsi = GameManager::instance->IsFarsi();
  Activate(cueDetailsPopup, true);
  Activate(cuesListTitleLblEn, !isFarsi);
  Activate(cuesListNoticeLblEn, !isFarsi);
  Activate(cuesListTitleLblFa, isFarsi);
  Activate(cuesListNoticeLblFa, isFarsi);
  cuesListTitleLblEn->SetText(BoxTitle(box->name, box->type));
  cuesListTitleLblFa->SetText(BoxTitle(box->name, box->type));
  GenerateUnlocksCueList();
}

void UIBoxSlotOpenPopup::GenerateUnlocksCueList() {
  const auto rule = FirstRule(BoxDefinition(box->name, box->type), Itemtype::upgrade);
  // A box whose definition has no rule for pieces has no cues to list, so the details that
  // ShowBoxRewardsInfo has just shown are hidden again.
  if (!rule) return Deactivate(cueDetailsPopup);
  ListCuesOfRule(*rule, generatedCues, cuePrefab, *cueDetailsPopupGrid, /*capitalizesType=*/false);
  cueDetailsScroll->ResetPosition();
}

void UIBoxSlotOpenPopup::ShowExchangingPopup() { exchangingPopup->Init(box, icon->SpriteName()); }

void UIBoxSlotOpenPopup::Close() { object().SetActive(false); }

}  // namespace lumen
