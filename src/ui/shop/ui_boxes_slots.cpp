/*
 * Shows the player's boxes in the main menu's slots and takes a tapped box to its opening. Init
 * draws a slot for one of three states: waiting, unlocking or ready, and an unlocking slot listens
 * to its box until another box or Clear replaces it. A tap on a locked box brings up the slot
 * popup. A tap on a ready one asks for the server time, waits, opens the box through PlayerBoxes
 * and then removes it from the slots.
 */
#include "ui/shop/ui_boxes_slots.h"

#include <algorithm>

#include "device/audio_manager.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "platform/audio/audio_source.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "services/social.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/shop/ui_box_slot_open_popup.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kOpeningDelay = 2;

// Undoes both steps that the slot's Open takes before asking for the time. Leaving the flag set
// would make later taps without force be ignored.
void GiveUpOpening() {
  UIManager::instance->FocusOut();
  PlayerBoxes().unboxingInProgress = false;
}

// The shell waits, because the slot may be hidden meanwhile.
void OpenAfterDelay(const std::shared_ptr<ItemBox>& box, const std::shared_ptr<AudioClip>& sound) {
  MonoExtentions::Wait(UIManager::instance, kOpeningDelay, [box, sound] {
    // Two seconds have passed since the check of the time, so the box may no longer be the
    // player's.
    if (!IsHeld(box)) return GiveUpOpening();
    PlayerBoxes().Open(box, [box, sound] {
      UIManager::instance->FocusOut();
      AudioManager::instance->uiPlayer->PlayOneShot(sound);
      // The slot is emptied from the callback of the opening, so the box stays in view until then.
      UIManager::instance->RemoveBoxFromSlots(box);
    });
  });
}

}  // namespace

// Covers a slot that was never filled as well as one emptied by Clear, which stores a nameless box
// instead of null.
bool UIBoxesSlotItem::IsEmpty() const { return !box || box->name.value_or("").empty(); }

// Compares the boxes themselves, not their pointers, so an equal box held in another object also
// matches.
bool UIBoxesSlotItem::Shows(const ItemBox& other) const { return !IsEmpty() && *box == other; }

void UIBoxesSlotItem::Init(std::shared_ptr<ItemBox> shown, float animationSyncFactor, float /*delta*/) {
  // Must come before the member is replaced, or the old box would go on reporting to this slot. It
  // also keeps a second Init with the same box from listening twice.
  ForgetBox();
  box = std::move(shown);
  const bool isUnlocking = box->openTimer->inProgress;
  Activate(fg, true);
  Deactivate(emptyNotice);
  // A running unlock is tested first, because such a box is still locked and would otherwise get
  // the normal colour.
  fg->color = isUnlocking ? activeColor : box->isLock ? normalColor : readyColor;
  icon->SetSpriteName(BoxDefinition(box->name, box->type).icon);
  Activate(timerLbl, isUnlocking);
  Activate(fastOpenPrizeLbl, isUnlocking);
  Activate(noticeLbl, !isUnlocking);
  noticeLbl->SetText(Notice());
  // Bobs only on a box that is locked and not yet started, as a hint that its unlock can begin.
  Activate(unlockIndicator, box->isLock && !isUnlocking);
  unlockIndicator->Sample(animationSyncFactor);
  if (isUnlocking) FollowUnlock();
}

std::string UIBoxesSlotItem::Notice() const {
  if (!box->isLock) return GameManager::instance->IsFarsi() ? openTitleFa : openTitleEn;
  return BoxTitle(box->name, box->type) + "\n" +
         Clock::TimeFromSeconds(static_cast<float>(box->openTimer->remain), true, false);
}

void UIBoxesSlotItem::FollowUnlock() {
  // Shows the time at once instead of waiting for the first progress report.
  ShowTimeLeft(static_cast<float>(box->openTimer->remain));
  fastOpenPrizeLbl->SetText(std::to_string(box->openPrize));
  box->onProgress.Add(this, &UIBoxesSlotItem::ShowTimeLeft);
  // When the unlock ends, the slot is drawn again from the same box, which moves it from the
  // unlocking look to its next one. A box has one such callback, so the last slot to set it is the
  // one told.
  box->onReady = WhileAlive(this, [this] { Init(box, 0, 0); });
}

void UIBoxesSlotItem::ShowTimeLeft(float seconds) { timerLbl->SetText(UnlockTimeText(seconds)); }

void UIBoxesSlotItem::ForgetBox() {
  if (!box) return;
  box->onProgress.Remove(this, &UIBoxesSlotItem::ShowTimeLeft);
  // Assigned rather than removed, since this is a single callback and not a list of listeners.
  box->onReady = nullptr;
}

void UIBoxesSlotItem::Open(bool force) {
  // Force skips the check for another opening, not the one for an empty slot.
  if (IsEmpty() || (!force && PlayerBoxes().unboxingInProgress)) return;
  // A locked box goes to the popup before the flag or the spotlight is touched, so there is
  // nothing to undo.
  if (box->isLock) return UIManager::instance->boxSlotsPopup->Open(box, this);

  UIManager::instance->FocusIn(object());
  PlayerBoxes().unboxingInProgress = true;
  // Holds its own copies of the box and the sound, because the slot may show something else when
  // the answer arrives. The server's time decides, not the device's: with an end of 1000, an
  // answer of 999 gives up and 1000 goes on.
  const auto onTime = [box = box, sound = openingSound](std::int64_t now) {
    box->openTimer->end <= now ? OpenAfterDelay(box, sound) : GiveUpOpening();
  };
  Services::social().GetServerTime(WhileAlive(this, onTime),
                                   WhileAlive(this, [](const Respond&) { GiveUpOpening(); }));
}

void UIBoxesSlotItem::Clear() {
  ForgetBox();
  // A fresh nameless box marks the slot as empty while keeping the pointer usable.
  box = std::make_shared<ItemBox>();
  icon->SetSpriteName("");
  Activate(emptyNotice, true);
  Deactivate(fg, timerLbl, noticeLbl, fastOpenPrizeLbl, unlockIndicator);
}

void UIBoxesSlots::OnEnable() { gridRoot->Reposition(); }

void UIBoxesSlots::Initial(int minSlotSize) {
  // Runs before any slot is destroyed, so that each one stops listening to its box.
  Clear();
  // With the right number already there, the emptied slots are kept. Otherwise all are made anew
  // and numbered from 0.
  if (std::ssize(slots) != minSlotSize) {
    slots.clear();
    gridRoot->object().DestroyChildren();
    for (int index = 0; index < minSlotSize; ++index) {
      UIBoxesSlotItem& slot = Instantiate(slotPrefab, gridRoot->object());
      slot.object().name += " " + std::to_string(index);
      slot.Clear();
      slots.emplace_back(slot);
    }
  }
  gridRoot->Reposition();
}

float UIBoxesSlots::GetSyncAnimateTime() const {
  const auto held = std::ranges::find_if(slots, [](const auto& slot) { return !slot->IsEmpty(); });
  // The first filled slot gives the phase, so that a newly filled one can bob in step with it.
  // With all slots empty the phase is 0.
  return held == slots.end() ? 0 : (*held)->unlockIndicator->Factor();
}

Ref<UIBoxesSlotItem> UIBoxesSlots::FindFirstEmpty() const {
  const auto empty = std::ranges::find_if(slots, [](const auto& slot) { return slot->IsEmpty(); });
  return empty == slots.end() ? nullptr : *empty;
}

bool UIBoxesSlots::Shows(const ItemBox& box) const {
  return std::ranges::any_of(slots, [&](const auto& slot) { return slot->Shows(box); });
}

void UIBoxesSlots::Remove(const std::shared_ptr<ItemBox>& box) {
  for (const auto& slot : slots) {
    // Goes on after a match, so every slot that shows an equal box is emptied.
    if (slot->Shows(*box)) slot->Clear();
  }
}

void UIBoxesSlots::Clear() {
  for (const auto& slot : slots) slot->Clear();
}

}  // namespace lumen
