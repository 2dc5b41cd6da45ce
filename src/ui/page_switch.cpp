// The shell's start, the page switch, the named jumps and the back order.

#include <algorithm>

#include "device/audio_manager.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "match/ui_connecting_popup.h"
#include "platform/render/camera.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "servicelib/string_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/ui_report_popup.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_hall.h"
#include "ui/optional_parts.h"
#include "ui/page_setups.h"
#include "ui/shop/ui_buy_box_offer_popup.h"
#include "ui/shop/ui_reward_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

void Apply(const std::vector<UIPage::SubPage>& parts, bool shown) {
  for (const UIPage::SubPage& part : parts) {
    if (part.useAlpha) {
      part.target->SetAlpha(shown ? 1 : 0);
    } else {
      part.target->object().SetActive(shown);
    }
  }
}

void ApplyPageTable(const std::vector<UIPage>& pages, UIState target) {
  for (const UIPage& page : pages) {
    if (page.type != target) continue;
    Apply(page.enableList, true);
    Apply(page.disableList, false);
  }
}

void CloseWhatThePageLeft(UIManager& ui) {
  const GameManager& game = *GameManager::instance;
  ShowBoxSlots(ui, false);
  ui.backBtn->onClick.Clear();
  ui.popup->RemoveInGamePopups();
  ui.ShowChatList(false);
  Deactivate(game.scratchGame);
  ui.FocusOut();
  Deactivate(ui.leaveGamePopup);
  Tell(ui.reportPopup, &UIReportPopup::Close);
  Tell(ui.cuesBoxOfferPopup, &UIBuyBoxOfferPopup::Close);
  Tell(ui.BoxPageOfferPopup, &UIBuyBoxOfferPopup::Close);
  Deactivate(ui.shopSurpriseAndScratch, ui.socialBtn);
  Tell(ui.hall, &UIHall::Close);
  ui.DeactiveMainOfferButton();
  Tell(ui.rewardsPopup, &UIRewardPopup::Close);
  ui.connectingPopup->Close();
  if (game.controller) Deactivate(game.controller->dragCamera);
}

}  // namespace

void UIManager::OnStart() { Init(); }

void UIManager::Init() {
  instance = this;
  if (Shop::instance) {
    Shop::instance->onTakeSuccsess.Add(this, &UIManager::OnTakeSuccess);
    Shop::instance->onTakeFail.Add(this, &UIManager::OnTakeFail);
  }
  GameManager::instance->onRankup.Add(this, &UIManager::ShowRankupPopup);
  GameManager::instance->onRankup.Add(this, &UIManager::ShowunlockedModeGroupPopup);
  Clock::onTick.Add(this, [this] { leaderboardTimerLbl->SetText(Clock::TimeToWeekend()); });
}

void UIManager::Switch(UIState target) {
  const GameManager& game = *GameManager::instance;
  UpdateUI(true, true, true);
  UpdateUI(game.profile);
  Deactivate(camera_ingame);
  AudioManager::instance->StopGameplaySounds();
  AudioManager::instance->SetIndoorMusicHF();
  if (target != UIState::startup && state == UIState::spin && game.spinGame->spining) return;

  ApplyPageTable(pages, target);
  CloseWhatThePageLeft(*this);
  SetUpPage(*this, target);
  lastState = std::exchange(state, target);
}

void UIManager::DecodeAhead(UIState target) const {
  for (const UIPage& page : pages) {
    if (page.type != target) continue;
    for (const UIPage::SubPage& part : page.enableList) {
      for (const Sprite* sprite : part.target->object().GetAllInChildren<Sprite>()) sprite->DecodeAhead();
    }
  }
}

void UIManager::Switch(int page) { Switch(static_cast<UIState>(page)); }

void UIManager::Switch(std::string_view page) { Switch(StringExtentions::ToEnum<UIState>(page)); }

void UIManager::SetToLastState() { state = lastState; }

void UIManager::GoTo(Shortcut shortcut) {
  const auto jump = std::ranges::find(shortcuts, shortcut, &UIShortcut::state);
  if (jump == shortcuts.end()) return;
  for (const auto& event : jump->events) event();
}

void UIManager::GoTo(std::string_view to) { GoTo(StringExtentions::ToEnum<Shortcut>(to)); }

void UIManager::ChekButtonWithBackOrderList(const Ref<SceneObject>& button) {
  for (const BackOrder& rule : backOrderList) {
    if (rule.button != button) continue;
    if (!BackOrderShortcuts.empty() && BackOrderShortcuts.back() == rule.goTo) return;
    currentBackOrder = rule.goTo;
    if (rule.goTo != Shortcut::none) return BackOrderShortcuts.push_back(rule.goTo);
  }
}

void UIManager::OnEscape() {
  if (currentBackOrder == Shortcut::none) return;
  GoTo(currentBackOrder);
  const auto entry = std::ranges::find(BackOrderShortcuts, currentBackOrder);
  if (entry != BackOrderShortcuts.end()) BackOrderShortcuts.erase(entry);
  currentBackOrder = BackOrderShortcuts.empty() ? Shortcut::none : BackOrderShortcuts.back();
}

}  // namespace lumen
