/*
 * Runs the scratch card from opening to prize. StartForResult covers the cells and, after a short
 * wait, Initial restores the card stored in the profile or draws one. Strokes then reach
 * OnScratch, and uncovered cells handed to Revealed end the card through Win or Lose. inPlay_ is
 * true only between the dealing of a card and its end, and strokes and reveals outside that span
 * count for nothing. The stored card is cleared when it ends, so one left halfway comes back with
 * the same prizes.
 */
#include "economy/scratch_game.h"

#include <algorithm>

#include "config/config.h"
#include "economy/prize_draws.h"
#include "economy/shop.h"
#include "economy/texture_painter.h"
#include "platform/core/json.h"
#include "platform/input/input.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_scratch.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using Cells = std::vector<Ref<UIScratchItem>>;

constexpr float kOpeningDelay = 0.1f;

Ref<UIScratch> Page() { return UIManager::instance->uiScratchGame; }

// Empty unless a whole card is stored.
std::vector<ShopItem> SavedCard() {
  const std::optional<Json> cells = TryParseJson(SignedInProfile().data.lastScratchItems.value_or(""));
  // A card of the wrong size, or with one unreadable cell, is dropped whole, and Initial then
  // draws another.
  if (!cells || !cells->is_array() || cells->size() != kScratchCells) return {};
  try {
    std::vector<ShopItem> card;
    for (const Json& cell : *cells) card.push_back(ShopItem::FromJson(JsonText(cell)));
    return card;
  } catch (const JsonError& failure) {
    Log::Warning("Scratch: the saved card is unreadable: {}", failure.what());
    return {};
  }
}

std::vector<ShopItem> DrawAndSaveCard(const std::vector<ShopItem>& prizes, float chanceToMatch) {
  std::vector<ShopItem> card;
  Json cells = Json::array();
  // The draw yields indexes into prizes, so one prize can fill several cells. Each is stored in
  // the ShopItem JSON that SavedCard reads back.
  for (const std::size_t prize : DrawScratchCard(prizes, chanceToMatch)) {
    cells.push_back(card.emplace_back(prizes[prize]).ToJson());
  }
  SignedInProfile().data.lastScratchItems = card.empty() ? "" : CompactJson(cells);
  if (!card.empty()) GameManager::instance->Save("Scratch");
  return card;
}

std::optional<ShopItem> FirstTriple(const Cells& cells) {
  for (const auto& cell : cells) {
    const auto isSame = [&](const auto& other) { return other->item.name == cell->item.name; };
    // Exactly three cells must share the name: with A, B, A, C, A revealed, the fifth reveal
    // completes A and the first four give nothing.
    if (std::ranges::count_if(cells, isSame) == kScratchMatch) return cell->item;
  }
  return std::nullopt;
}

// Takes a copy, since the callback may open the next card.
template <class... Args>
void Run(std::function<void(Args...)> callback, std::type_identity_t<Args>... arguments) {
  // Only the callback fixes Args, because type_identity_t keeps the arguments out of deduction;
  // what is passed then converts to what the callback expects.
  if (callback) callback(arguments...);
}

}  // namespace

int ScratchGame::ScratchCount() const { return SignedInProfile().data.scratchCount; }

std::optional<ShopItem> ScratchGame::MostValuableItem() const {
  // The largest count wins whatever the item's type, and the first of equals is kept.
  if (!items.empty()) return *std::ranges::max_element(items, {}, &ShopItem::count);
  Log::Warning("Scatch: No item set for itembox");
  return std::nullopt;
}

void ScratchGame::StartForResult(std::function<void(int)> onScratch,
                                 std::function<void(const ShopItem&)> onFound,
                                 std::function<void()> onNotFound, std::function<void()> onNoScratchLeft) {
  instance = this;
  inPlay_ = false;
  painter->onPaint.Add(this, &ScratchGame::OnScratch);
  painter->Clear();
  CoverCells();
  object().SetActive(true);
  SetEnabled(true);
  painter->object().SetActive(true);

  items = GameManager::Config().scratchItems;
  Tell(Page(), &UIScratch::Init, Utils::SimpleNumber(MostValuableItem().value_or(ShopItem{}).count),
       ScratchCount());

  this->onScratch = nullptr;
  this->onFound = nullptr;
  this->onNotFound = this->onNoScratchLeft = nullptr;
  // Stopping the earlier wait leaves one pending Initial when the card is opened twice in quick
  // succession. The lambda holds its own copies of the callbacks, since the parameters are gone
  // when it runs.
  opening_.Stop();
  opening_ = MonoExtentions::Wait(this, kOpeningDelay, [=, this] {
    this->onScratch = onScratch;
    this->onFound = onFound;
    this->onNotFound = onNotFound;
    this->onNoScratchLeft = onNoScratchLeft;
    Initial();
  });
}

void ScratchGame::CoverCells() {
  for (const auto& cleaner : cleaners) cleaner->SetActive(false);
  for (const auto& cell : uiItems) cell->Clear();
}

void ScratchGame::Initial() {
  instance = this;
  revealedItems.clear();
  isChecked = false;

  selectedItems = SavedCard();
  if (selectedItems.empty()) selectedItems = DrawAndSaveCard(items, chanceToMatch);
  inPlay_ = !selectedItems.empty();
  if (!inPlay_) {
    Log::Warning("Scratch: too few prizes for a card");
    return Disable();
  }
  for (std::size_t i = 0; i < selectedItems.size(); ++i) uiItems.at(i)->Init(selectedItems[i]);
}

void ScratchGame::OnFrame() {
  if (!Input::PointerWentDown() && !Input::PointerWentUp()) return;
  for (const auto& cell : uiItems) cell->ActiveCollider(Input::PointerWentDown());
}

void ScratchGame::OnScratch() {
  if (!inPlay_) return;
  // Dropping the listener makes this a first-stroke event. A stroke before the card is dealt
  // returns above and leaves the listener in place, so a later one still counts.
  painter->onPaint.Clear();
  if (ScratchCount() <= 0) {
    Disable();
    Run(onNoScratchLeft);
  }
  Run(onScratch, ScratchCount());
}

void ScratchGame::Revealed(Ref<UIScratchItem> cell) {
  if (std::ranges::count(revealedItems, cell) > 0 && inPlay_) return;
  if (!inPlay_ || ScratchCount() <= 0) {
    // The cell must be able to report again once it counts.
    cell->visible = false;
    return;
  }

  revealedItems.push_back(cell);
  // The triple is looked for before the count, so a match finished by the very last cell wins.
  if (const auto prize = FirstTriple(revealedItems)) {
    Win(*prize);
  } else if (revealedItems.size() == selectedItems.size()) {
    Lose();
  }
}

void ScratchGame::Win(ShopItem item) {
  Log::Info(StringExtentions::Yellow("Scratch: 3 matches are ") + item.name.value_or(""));
  // Spending first ends play, so no further reveal can win the same card again. The one Save below
  // then stores the cost and the prize together.
  SpendCard("scratch_revealed_win");
  Shop::instance->Give(item, "scratch_win");
  GameManager::instance->Save("Scratch");
  Disable();
  onFoundCallback();
  Run(onFound, item);

  for (const auto& cell : revealedItems) {
    if (cell->item.name != item.name) continue;
    // cleaners runs parallel to uiItems, so a cell's position there picks its cleaner.
    cleaners.at(std::ranges::find(uiItems, cell) - uiItems.begin())->SetActive(true);
    cell->selectedBg->SetActive(true);
    if (auto* tween = cell->selectedBg->Get<PlayTween>()) tween->PlayForward();
  }
}

void ScratchGame::Lose() {
  Log::Info(StringExtentions::Yellow("Scratch: no match was found!"));
  SpendCard("scratch_revealed_nomatch");
  GameManager::instance->Save("Scratch");
  Disable();
  onNotFoundCallback();
  Run(onNotFound);
}

void ScratchGame::SpendCard(const std::string& from) {
  inPlay_ = false;
  SignedInProfile().TakeScratch(1, from);
  // Clearing the stored card makes the next Initial draw a new one; the callers save.
  SignedInProfile().data.lastScratchItems = "";
  ShowBalance();
}

void ScratchGame::ShowBalance() const {
  if (Page()) Page()->ShowScratchCount(ScratchCount());
}

void ScratchGame::CheckAllItems() {
  if (const auto prize = FirstTriple(uiItems)) {
    Log::Info(StringExtentions::Cyne("Scratch: 3 matches are ") + prize->name.value_or(""));
    Shop::instance->Give(*prize, "scratch_CheckAllItems");
  }
  isChecked = true;
}

void ScratchGame::Disable() {
  painter->Release();
  painter->object().SetActive(false);
  SetEnabled(false);
}

void ScratchGame::Close() {
  object().SetActive(false);
  Tell(Page(), &UIScratch::Close);
}

void ScratchGame::AddScratch(int count, int price, CurrencyType type) {
  // Take runs this after the price has left the balance, so the save here holds both the payment
  // and the new cards.
  const auto onPaid = [this, count] {
    UIManager::instance->OnPurchaseSuccess(
        {.icon = "minig-scratch-button", .type = Itemtype::scratch, .count = count},
        InPlayersLanguage("Scratch", "کارت شانس"));
    Shop::instance->Give(Itemtype::scratch, "Scratch Shop", count);
    GameManager::instance->Save("Scratch Shop");
    ShowBalance();
  };
  Shop::instance->Take(type, "Scratch_buy", price, onPaid, true);
}

}  // namespace lumen
