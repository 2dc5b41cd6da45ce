/*
 * Steps through the contents of an opened box and then lays them all out as cards in a grid.
 * Initial rewinds the page and schedules the first OpenNextItem, and each further call moves one
 * step on. The sequence hangs on stepCounter: with three items it starts at 3, reads 0 while the
 * last item shows and -1 with the result, and the call after that goes to Finish. Every step first
 * stops the routines of the one before, so late sounds and card changes do not spill into the next
 * item.
 */
#include "ui/shop/ui_unboxing_page.h"

#include <utility>

#include "device/audio_manager.h"
#include "economy/item_box.h"
#include "platform/core/log.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {
namespace {

// The first item opens by itself after this pause, without a tap.
constexpr float kFirstStepDelay = 0.5f;
constexpr float kOpeningSeconds = 1;  // From a tap until the next card leaves the box.
constexpr float kFloatingDelay = 0.1f;
constexpr float kFloatingSeconds = 0.7f;
constexpr float kCountSeconds = 2;

void Halt(Tween& tween) {
  tween.SetEnabled(false);
  tween.ResetToBeginning();
}

// The counter runs to the full balance in the profile, which already includes the item, and not to
// the amount won.
void ShowBalance(PlayTween& notice, UILabelCounter& counter, std::int64_t balance) {
  notice.PlayForward();
  counter.SetValue(balance, kCountSeconds);
}

}  // namespace

// The fields for both looks are filled in whatever the type, and visibility picks between them:
// five pieces of a cue hide countLbl and show cueRoot with "X5", while other items show a plus
// sign and their FinalCount.
void UIUnboxingBigCardItem::Init(const ShopItem& item) {
  const bool isPieces = item.type == Itemtype::upgrade;
  Activate(countLbl, !isPieces);
  countLbl->SetText("+" + std::to_string(item.FinalCount()));
  icon->SetSpriteName(item.icon.value_or(""));
  cueIcon->SetSpriteName(item.icon.value_or(""));
  cueRoot->SetActive(isPieces);
  cueUnlockCaseCountLbl->SetText("X" + std::to_string(item.count));
  cueNameLbl->SetText(item.cue.value_or(""));
  bg->color = item.color;
}

void UIUnboxingPage::Initial(const std::shared_ptr<ItemBox>& opened, std::function<void()> done) {
  AudioManager::instance->StartOpeningBox();
  StopAllRoutines();
  box = opened;
  onDone = std::move(done);
  // An empty box still leaves through Finish, so the caller's callback runs. That is why onDone is
  // stored before this check.
  if (box->items.empty()) {
    Log::Info("Box: [{}] have no item to open !", box->id);
    return Finish();
  }
  DressBox();
  item = box->items.front();
  stepCounter = static_cast<int>(box->items.size());
  // ShowResult hid this card at the end of the previous box.
  Activate(floatingBigCard, true);
  floatingBigCard->Init(item);

  for (const auto& tween : {tween1, tween2, tween3, tween4, tween5, tween6}) tween->Restart();
  Halt(*floatingHead);
  tween1->PlayForward();
  tween3->PlayForward();
  RestartNotices();
  extraCoinTween->Restart();
  extraCoinLbl->SetValue(0);

  Deactivate(resultTitleLbl);
  resultGrid->object().DestroyChildren();
  smallcardCountLbl->SetText(std::to_string(stepCounter));
  MonoExtentions::Wait(this, kFirstStepDelay, [this] { OpenNextItem(); });
}

void UIUnboxingPage::DressBox() {
  const BoxBase base = BoxDefinition(box->name, box->type);
  boxUpPart->SetSpriteName(base.topPart.value_or(""));
  boxDownPart->SetSpriteName(base.buttomPart.value_or(""));
  boxBackPart->SetSpriteName(base.insidePart);
  boxGlowPart->SetSpriteName(base.glowPart);
}

void UIUnboxingPage::RestartNotices() {
  for (const auto& notice :
       {coinRewardNotice, spinRewardNotice, scatchRewardNotice, cueCaseRewardNotice, unlockProgreesTween}) {
    notice->Restart();
  }
}

void UIUnboxingPage::OpenNextItem() {
  StopAllRoutines();
  // The counter is already negative only if the result was on show, so this call leaves the page.
  if (stepCounter < 0) return Finish();

  // Taken before the decrement: with three items the counter values 3, 2 and 1 give the indexes 0,
  // 1 and 2. At 0 the index equals the size, but then ShowResult returns before it is used.
  const auto index = box->items.size() - static_cast<std::size_t>(stepCounter);
  --stepCounter;
  Halt(*floatingHead);
  RestartNotices();
  if (stepCounter < 0) return ShowResult();

  item = box->items[index];
  smallcardCountLbl->SetText(std::to_string(stepCounter));
  RevealItem(index == 0);
  ShowNotice();
  // Has to follow RevealItem, which plays tween1 forward. After the last item the number would
  // read 0, so it is rewound again.
  if (stepCounter == 0) tween1->Restart();
}

void UIUnboxingPage::RevealItem(bool isFirst) {
  // The card keeps the previous item until the opening time has passed. The lambda reads the
  // member when it fires, and a quicker tap cancels it.
  MonoExtentions::Wait(this, kOpeningSeconds, [this] { floatingBigCard->Init(item); });
  for (const auto& tween : {tween1, tween2, tween4}) tween->PlayForward();
  if (!isFirst) {
    tween5->Restart();
    tween5->PlayForward();
  }
  Start(PlayRevealSounds());
}

// Counted from the start of the step, the sounds come at 0, 1, 1.1 and 1.8 seconds.
Routine UIUnboxingPage::PlayRevealSounds() {
  AudioManager::instance->BoxShaking();
  co_await WaitRealSeconds(kOpeningSeconds);
  AudioManager::instance->BoxOpening();
  co_await WaitRealSeconds(kFloatingDelay);
  AudioManager::instance->CartFloating();
  co_await WaitRealSeconds(kFloatingSeconds);
  AudioManager::instance->CartRevealed();
}

void UIUnboxingPage::ShowNotice() {
  const Profile& me = *GameManager::instance->profile;
  switch (item.type) {
    case Itemtype::coin:
      return ShowBalance(*coinRewardNotice, *coinCountLbl, me.coin);
    case Itemtype::spin:
      return ShowBalance(*spinRewardNotice, *spinCountLbl, me.data.spinCount);
    case Itemtype::scratch:
      return ShowBalance(*scatchRewardNotice, *scatchCountLbl, me.data.scratchCount);
    case Itemtype::upgrade:
      return ShowPieces();
    default:
      return;
  }
}

void UIUnboxingPage::ShowResult() {
  tween1->Restart();
  smallcardCountLbl->SetText("");
  tween6->PlayForward();
  Deactivate(floatingBigCard);
  Activate(resultTitleLbl, true);
  for (const ShopItem& content : box->items) {
    UIUnboxingBigCardItem& card = Instantiate(resultCardPrefab, resultGrid->object());
    card.Init(content);
    card.object().Get<PlayTween>()->PlayForward();
  }
  // Once, after the loop, when all the cards are in the grid.
  resultGrid->Reposition();
}

void UIUnboxingPage::Finish() {
  UIManager& ui = *UIManager::instance;
  ui.Switch(ui.lastState == UIState::boxes ? UIState::boxes : UIState::mainmenu);
  ui.FocusOut();
  // The callback is moved out before it runs, so it can start another box with a new onDone, and
  // it cannot run twice for the same one.
  if (const auto done = std::exchange(onDone, nullptr)) done();
}

void UIUnboxingPage::Close() { object().SetActive(false); }

}  // namespace lumen
