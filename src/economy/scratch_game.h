#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "economy/shop_item.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class TexturePainter;
class UIScratchItem;

// The scratch card: three revealed cells of one prize win it. A card is kept in the profile until it is won
// or lost, and only then costs a scratch. The component's object is the card, which `Close` hides.
class ScratchGame : public Component {
 public:
  static inline Ref<ScratchGame> instance;

  // Opens a card. `onScratch` gets the balance at the first stroke.
  void StartForResult(std::function<void(int)> onScratch, std::function<void(const ShopItem&)> onFound,
                      std::function<void()> onNotFound, std::function<void()> onNoScratchLeft);
  // Restores the saved card, or draws and saves a new one.
  void Initial();
  void OnScratch();
  // Ignored unless a card is in play and a scratch is left.
  void Revealed(Ref<UIScratchItem> cell);
  // Grants the card's triple, if it has one, without spending or saving anything.
  void CheckAllItems();
  void Disable();
  void Close();

  int ScratchCount() const;
  std::optional<ShopItem> MostValuableItem() const;
  void AddScratch(int count, int price, CurrencyType type);
  void Add5Scratch() { AddScratch(5, 20, CurrencyType::cash); }
  void Add15Scratch() { AddScratch(15, 50, CurrencyType::cash); }

  Ref<TexturePainter> painter;
  std::vector<Ref<UIScratchItem>> uiItems;  // The twelve cells.
  std::vector<Ref<SceneObject>> cleaners;   // One for each cell, shown on those that won.
  Event<> onFoundCallback, onNotFoundCallback;
  float chanceToMatch = 50;  // Percent that a prize drawn again gets another cell.

  std::vector<ShopItem> items;          // The catalogue's prizes.
  std::vector<ShopItem> selectedItems;  // The card.
  std::vector<Ref<UIScratchItem>> revealedItems;
  bool isChecked = false;

 protected:
  void OnFrame() override;

 private:
  void CoverCells();
  void Win(ShopItem item);
  void Lose();
  void SpendCard(const std::string& from);
  void ShowBalance() const;

  std::function<void(const ShopItem&)> onFound;
  std::function<void()> onNotFound;
  std::function<void(int)> onScratch;
  std::function<void()> onNoScratchLeft;
  RoutineHandle opening_;
  bool inPlay_ = false;
};

}  // namespace lumen
