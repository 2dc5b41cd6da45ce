// The popups and screens that belong to no page, and the answers to the shop's payments.

#include <fmt/format.h>

#include "config/catalogue_rows.h"
#include "config/mode.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/host/device_services.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "social/leaderboard.h"
#include "startup/popups.h"
#include "ui/lobby/ui_levelup_popup.h"
#include "ui/lobby/ui_profile.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_boxes.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/shop/ui_buy_currency_popup.h"
#include "ui/shop/ui_inventory_popup.h"
#include "ui/shop/ui_puchase_popup.h"
#include "ui/shop/ui_unboxing_page.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Holds the action back until state is mainmenu, so that a popup does not come up over a match.
void OnMainMenu(UIManager& ui, std::function<void()> action) {
  MonoExtentions::Until(
      ui, [&ui] { return ui.state == UIState::mainmenu; }, std::move(action));
}

// One call to the store's review service.
struct ReviewStep {
  bool isDone = false;
  std::optional<std::string> errorCode;
};

Routine AskForReview() {
  // LaunchFlow is tried once RequestFlow has ended without an error; the first error is logged and
  // ends the routine.
  for (const auto call : {&ReviewClient::RequestFlow, &ReviewClient::LaunchFlow}) {
    // Each call gets a record of its own, shared with the callback: if the routine is stopped
    // while it waits, a late answer still has something valid to write to.
    const auto step = std::make_shared<ReviewStep>();
    ((*DeviceServices::Get().review).*call)([step](std::optional<std::string> error) {
      *step = {true, error};
    });
    while (!step->isDone) co_await NextFrame();
    if (step->errorCode) {
      Log::Info(*step->errorCode);
      co_return;
    }
  }
}

}  // namespace

void UIManager::ShowRankupPopup(int rank, const ModeList& modes, const XP& xp) {
  // rank, modes and xp are copied, because the action may run long after the caller's references
  // are gone.
  OnMainMenu(*this, [this, rank, modes, xp] {
    Tell(levelupPopup, &UILevelupPopup::Show, rank, xp.prizeCount, xp.prizeType, xp.vipPoint, modes);
  });
}

// The level-up popup names the new modes, so they need no popup of their own.
void UIManager::ShowunlockedModeGroupPopup(int /*rank*/, const ModeList& /*modes*/, const XP& /*xp*/) {}

// The warning names what is lost from the present page: the entry fee in the waiting room, the
// next match on the bracket, otherwise the match itself, and nothing in practice mode. The waiting
// room's text takes the fee from the room's mode, so a room must exist there.
void UIManager::ShowLeaveGamePopup() {
  const GameManager& game = *GameManager::instance;
  if (state == UIState::tournoment) {
    const Mode& mode = *game.room->mode;
    const bool isCoin = mode.feeType == CurrencyType::coin;
    leaveGameNoticeLbl->SetText(
        game.IsFarsi()
            ? fmt::format("اگر اکنون بروید، ورودی {} {} را از دست می‌دهید.",
                          mode.fee, isCoin ? "سکه" : "پول نقد")
            : fmt::format("You lose your {} {} entry fee if you leave now.", mode.fee,
                          isCoin ? "coin" : "cash"));
  } else if (state == UIState::tourChart) {
    leaveGameNoticeLbl->SetText(game.IsFarsi()
                                    ? "اگر بروید، بازی بعدی جام را می‌بازید!"
                                    : "You will lose your next match of the cup if you leave!");
  } else if (game.IsFarsi()) {
    leaveGameNoticeLbl->SetText(game.IsPracticeMode()
                                    ? "مطمئنید که می‌خواهید بروید؟"
                                    : "اگر بروید، حریفتان برنده می‌شود!");
  } else {
    leaveGameNoticeLbl->SetText(game.IsPracticeMode() ? "Are you sure you wish to leave ?"
                                                      : "Yor opponent will win if you leave!");
  }
  leaveGamePopup->SetActive(true);
}

void UIManager::ShowRatePopup() {
  const Store* store = Services::setting().GetCurrentStore();
  // The store's review service is used when the current store's market is google; with another
  // market, or no store, the game's own popup is shown.
  if (!store || store->market != Market::google) return ratePopup->Show();
  c_review.Stop();
  c_review = Start(AskForReview());
}

void UIManager::OpenProfilePopup() { userProfile->Show(GameManager::instance->profile, true); }

void UIManager::OpenProfilePopup(const std::shared_ptr<Profile>& p) {
  selectedUserProfile = p;
  relatedProfile->Show(p, true);
}

void UIManager::OpenProfilePopup(const std::string& id) {
  // The popup opens before the answer is there; a failed request closes it again.
  relatedProfile->Open();
  const auto onProfile = [this](const std::shared_ptr<Profile>& answer) {
    selectedUserProfile = answer;
    // The player may have closed the popup while the answer was on its way. The profile is then
    // stored as selected but not shown.
    if (relatedProfile->object().IsActiveInHierarchy()) relatedProfile->Show(answer, false);
  };
  Services::social().GetProfile(id, WhileAlive(this, onProfile),
                                WhileAlive(this, [this](const Respond&) { CloseProfilePopup(); }));
}

void UIManager::CloseProfilePopup() { relatedProfile->Close(); }

void UIManager::OpenCurrencyPopup(const std::string& type) { currencyPopup->Init(type); }

void UIManager::ShowLeaderboard(const std::string& name) { ShowLeaderboard(name, name); }

void UIManager::ShowLeaderboard(const std::string& name, const std::string& type) {
  Leaderboard::instance->GetLeaderboard(name, type);
}

void UIManager::OpenInventory() { inventoryPopup->Show(GameManager::instance->profile->data.inventoryItems); }

void UIManager::OnPurchaseSuccess(const ShopItem& product, const std::string& title,
                                  std::function<void()> onDone) {
  if (!purchasePopup) return;
  // Calling an empty function would throw, so onDone is wrapped in a test and the popup gets
  // something it can call.
  purchasePopup->Show(product, title, [onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

void UIManager::AddBoxToSlots(const std::shared_ptr<ItemBox>& box, bool force) {
  const auto fillSlot = [this, box] {
    // A login in the meantime has put the box on the bar already.
    if (!boxesSlots || boxesSlots->Shows(*box)) return;
    // Read before the slot is filled, so that the new box can be handed the phase the bar's
    // animation is in.
    const float phase = boxesSlots->GetSyncAnimateTime();
    if (const auto slot = boxesSlots->FindFirstEmpty()) slot->Init(box, phase, 0);
  };
  // With force the slot is filled at once; otherwise the box waits for the main menu.
  force ? fillSlot() : OnMainMenu(*this, fillSlot);
}

void UIManager::RemoveBoxFromSlots(const std::shared_ptr<ItemBox>& box) {
  Tell(boxesSlots, &UIBoxesSlots::Remove, box);
}

void UIManager::OpenBox(const std::shared_ptr<ItemBox>& box, std::function<void()> onDone) {
  // Without the page there is nothing to play, and onDone, which must not be empty here, runs
  // straight away.
  if (!unboxingPage) return onDone();
  uiBoxes->fgCollider->SetActive(false);
  // Switch applies the page table and closes the old page's popups, so the unboxing starts after
  // it, on a page already in place.
  Switch(UIState::openBox);
  unboxingPage->Initial(box, std::move(onDone));
}

void UIManager::OnTakeSuccess(bool coin, bool cach) { UpdateUI(coin, cach, false); }

void UIManager::OnTakeFail(CurrencyType type) {
  // In a match the currency popup opens and no jump is made. Elsewhere cash and coin have their
  // own jumps, and another currency does nothing.
  if (state == UIState::ingame) return OpenCurrencyPopup(EnumName(type));
  if (type == CurrencyType::cash) GoTo(Shortcut::cash);
  if (type == CurrencyType::coin) GoTo(Shortcut::coin);
}

}  // namespace lumen
