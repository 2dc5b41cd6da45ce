// What surrounds the lobby's pages: the header, the footer, the online state and the focus.

#include <algorithm>
#include <stdexcept>

#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "social/ui_club.h"
#include "social/ui_leaderboard.h"
#include "ui/lobby/ui_hall.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_box_slot_open_popup.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/shop/ui_buy_currency_popup.h"
#include "ui/shop/ui_free_rewards.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/shop/ui_spin.h"
#include "ui/shop/ui_unboxing_page.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"
#include "ui/widgets/rank_badge.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {
namespace {

constexpr float kCountSeconds = 0.5f;

// Going offline closes the screens of these pages, which would leave the player with nothing to look at.
constexpr UIState kOnlinePages[] = {UIState::shop,    UIState::spin, UIState::scratch,    UIState::boxes,
                                    UIState::openBox, UIState::club, UIState::leaderboard};

// Counts up or down over half a second where the counter can be seen, or sets the number directly
// when `atOnce` is given.
void ShowBalance(const std::vector<Ref<UILabelCounter>>& counters, std::int64_t balance, bool atOnce) {
  for (const Ref<UILabelCounter>& counter : counters) {
    // A hidden counter cannot count.
    if (atOnce || !counter->object().IsActiveInHierarchy()) {
      counter->SetValue(balance);
    } else {
      counter->SetValue(balance, kCountSeconds);
    }
  }
}

// The tween's forward run puts the button away, hence the opposite flag.
void ShowFooterButton(const Button& button, bool shown) { button.object().Get<PlayTween>()->Play(!shown); }

// The shop may not exist yet, so it is tested before its offers are read.
bool CanOffer() {
  return Shop::instance && Shop::instance->Offers().Any() && GameManager::instance->isOnline;
}

void ShowMainOffer(UIManager& ui, bool shown) {
  Activate(ui.offerBtn, shown);
  WidgetExtensions::SetActive(ui.offerBtn, shown);
  // Lays the row out again, since a button has just joined or left it.
  ui.footerRightGrid->Reposition();
}

// A shop built later reads the flag.
void UnlockShopOffer(UIManager& ui, bool unlocked) {
  ui.shopOfferUnlocked = unlocked;
  Tell(ui.shopPromotionBtn.Built(), &Button::SetInteractable, unlocked);
  Activate(ui.shopPromotionLock.Built(), !unlocked);
}

// Closes whatever depends on the connection, open or not, and leaves the offer buttons hidden and
// locked.
void CloseOnlineScreens(UIManager& ui) {
  Tell(ui.leaderboard.Built(), &UILeaderboard::ForceClose);
  Tell(ui.currencyPopup.Built(), &UIBuyCurrencyPopup::Close);
  Tell(ui.shopTween.Built(), &PlayTween::PlayReverse);
  Tell(ui.lowerlistTween, &PlayTween::PlayReverse);
  Tell(ui.freeRewards.Built(), &UIFreeRewards::Close);
  Tell(ui.club.Built(), &UIClub::Close);
  Tell(ui.unboxingPage.Built(), &UIUnboxingPage::Close);
  Tell(ui.spinGame.Built(), &UISpin::ForceClose);
  Tell(GameManager::instance->scratchGame.Built(), &ScratchGame::Close);
  Tell(ui.hall.Built(), &UIHall::Close);
  ui.DeactiveMainOfferButton();
  Tell(ui.offerPopup.Built(), &UIOfferPopup::Close);
  Deactivate(ui.shopRoot.Built());
  Tell(ui.boxSlotsPopup, &UIBoxSlotOpenPopup::Close);
  // Comes after the screens are closed. Outside the listed pages the state stays as it is, so a
  // player who is elsewhere is not thrown back to the main menu.
  if (std::ranges::count(kOnlinePages, ui.state) > 0) ui.Switch(UIState::mainmenu);
}

void TakeInput(const SceneObject& control, bool takes) {
  if (auto* area = control.Get<HitArea>()) area->SetEnabled(takes);
}

// Gives `newcomer` the parent, the sibling index and the position of `holder`.
void TakePlaceOf(SceneObject& newcomer, const SceneObject& holder) {
  // The parent comes first: the sibling index counts among its children, and the local position is
  // relative to it.
  newcomer.SetParent(holder.Parent());
  newcomer.SetSiblingIndex(holder.SiblingIndex());
  newcomer.transform().SetLocalPosition(holder.transform().LocalPosition());
}

}  // namespace

// Refreshes the balances of this phone's own profile. `forceUpdate` shows the new numbers at once,
// without counting.
void UIManager::UpdateUI(bool updateCoin, bool updateCach, bool forceUpdate) {
  const Profile& profile = *GameManager::instance->profile;
  if (updateCoin) ShowBalance(coinCountLbls, profile.coin, forceUpdate);
  if (updateCach) ShowBalance(moneyCountLbls, profile.cash, forceUpdate);
}

void UIManager::UpdateUI(const std::shared_ptr<Profile>& profile) {
  playerNameLbl->SetText(profile->name.value_or(""));
  playerXpProgress->SetValue(profile->XpProgress());
  ShowAvatar(profile->data.avatar, *playerAvatar, *playerDownloadedAvatar);
  ShowRank(profile->rank, *playerRankIcon, *playerRankLbl);
}

void UIManager::InitFooterButtons(bool back, bool setting, bool gift, bool friends) {
  ShowFooterButton(*backBtn, back);
  ShowFooterButton(*settingBtn, setting);
  ShowFooterButton(*giftBtn, gift);
  ShowFooterButton(*friendsBtn, friends);
}

// Called for both directions. The blockers, the connect button and the box slots follow the flag,
// and the offline popup is closed either way. Going offline then closes the online screens, while
// coming online clears the mark of an unboxing in progress.
void UIManager::SetOnline(bool isOnline) {
  for (const Ref<SceneObject>& blocker : OfflineColliders) blocker->SetActive(!isOnline);
  connectBtn->SetActive(!isOnline);
  Activate(boxesSlots, isOnline);
  ShowOfflinePopup(false);
  if (!isOnline) return CloseOnlineScreens(*this);
  if (Shop::instance) Shop::instance->BoxesManager->unboxingInProgress = false;
}

void UIManager::ShowOfflinePopup(bool showPopup, rooms::DisconnectCause cause) {
  // One of the two notices is active at a time, and both are set even when the popup is being
  // hidden.
  const bool isServerFull = cause == rooms::DisconnectCause::serverFull;
  noNetworkPopup->SetActive(showPopup);
  serverFullNotice->SetActive(isServerFull);
  noNetworkNotice->SetActive(!isServerFull);
}

void UIManager::ActiveMainOfferButton(bool isMainmenu) {
  // `isMainmenu` lets a caller ask for the button while the state is still another one. If the
  // test fails the button is left as it is; hiding it is the work of DeactiveMainOfferButton.
  if (!(isMainmenu || state == UIState::mainmenu) || !CanOffer()) return;
  ShowMainOffer(*this, true);
  ActiveShopOfferButton();
}

void UIManager::DeactiveMainOfferButton() {
  ShowMainOffer(*this, false);
  DeactiveShopOfferButton();
}

void UIManager::ActiveShopOfferButton() {
  if (CanOffer()) UnlockShopOffer(*this, true);
}

void UIManager::DeactiveShopOfferButton() { UnlockShopOffer(*this, false); }

void UIManager::FocusIn(const Ref<SceneObject>& target) {
  const Panel* panel = target->GetInParents<Panel>();
  // One above the panel that holds the control: a panel drawn at depth 7 gives 8, and no panel at
  // all gives 1.
  FocusIn(target, (panel ? panel->DrawnDepth() : 0) + 1);
}

// Lifts a control above the rest of the screen. A new root with its own panel takes the control's
// place, and a blocker and the control itself go under it. FocusOut undoes this from the stack.
void UIManager::FocusIn(const Ref<SceneObject>& target, int depth) {
  TakeInput(*target, false);
  // The root is as large as the control and stands where it stood, so that a grid keeps its cell.
  SceneObject& root = target->Parent()->AddChild("Focus root");
  Widget& cell = root.Add<Widget>();
  if (const auto* control = target->Get<Widget>()) cell.SetPlace(Center(control->Width(), control->Height()));
  // Must run while the target still has its old parent, since that is where the place is read
  // from.
  TakePlaceOf(root, *target);
  Panel& panel = root.Add<Panel>();
  panel.depth = depth;
  panel.escapesClipping = true;  // The blocker must reach beyond the list that the control stands in.
  // Each focus gets its own copy of the blocker, which goes away with its root.
  Instantiate(fgCollider, root).SetActive(true);
  target->SetParent(&root);
  target->transform().SetLocalPosition({});
  focuses_.push_back({target, root});
}

// Ends the newest focus, so nested ones must end in the reverse order of their start. With none
// open it does nothing.
void UIManager::FocusOut() {
  if (focuses_.empty()) return;
  const Focus focus = focuses_.back();
  // Removed before the tests below, so an entry whose objects are already gone does not stay on
  // top of the stack.
  focuses_.pop_back();
  if (!focus.root) return;
  if (focus.target) {
    // The control must leave the root before the root is destroyed, or it would be destroyed along
    // with it. A control that is already gone leaves just the root to remove.
    TakePlaceOf(*focus.target, *focus.root);
    TakeInput(*focus.target, true);
  }
  // Switched off first, so that the root and its blocker are out of the way even if the
  // destruction takes effect later.
  focus.root->SetActive(false);
  focus.root->Destroy();
}

void UIManager::ShowLoading(bool show, const std::string& title) {
  loading->SetActive(show);
  // The title is replaced on hiding too, so it does not survive to the next showing.
  loadingTile->SetText(title);
}

// Passes the flag on as it is, unlike ShowFooterButton, which passes the opposite.
void UIManager::SetBGcollider(bool flag) { bgCollider->Get<PlayTween>()->Play(flag); }

}  // namespace lumen
