/*
 * Fills a grid with a cell for each stored item, pads it with empty cells and opens the box the
 * player picks. A cell's Select passes the cell to the popup, which takes the mark off the former
 * cell and keeps the new one in selectedItem. OpenSelectedItem then goes back to that cell, whose
 * Open closes the popup and starts the unboxing.
 */
#include "ui/shop/ui_inventory_popup.h"

#include "economy/boxes_manager.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/card_pool.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

BoxesManager& Boxes() { return *Shop::instance->BoxesManager; }

}  // namespace

void UIInventoryItem::Init(const InventoryItem& entry) {
  item = entry;
  itemRoot->SetActive(true);
  nameLbl->SetText(entry.name);
  countRoot->SetActive(entry.count > 0);
  countLbl->SetText(std::to_string(entry.count));
  const std::optional<BoxBase> box = Boxes().GetBase(entry.name);
  icon->SetSpriteName(box ? box->icon : defaultIcon);
}

void UIInventoryItem::Clear() {
  item.reset();
  itemRoot->SetActive(false);
}

void UIInventoryItem::Select() {
  if (!HoldsEntry()) return;
  // The popup takes the mark off the cell it held before, which may be this very one, so the icon
  // must be switched on after this call.
  UIManager::instance->inventoryPopup->Select(this);
  selectIcon->SetActive(true);
}

void UIInventoryItem::DeSelect() { selectIcon->SetActive(false); }

void UIInventoryItem::Open() {
  if (!HoldsEntry()) return;
  // Returns before Close, so a name without a definition leaves the popup open.
  if (!Boxes().GetBase(item->name)) return Log::Warning("The inventory's \"{}\" is no known box", item->name);
  UIManager::instance->inventoryPopup->Close();
  Boxes().unboxingInProgress = true;
  Boxes().Open(Boxes().CreateBox(item->name, ReceiveType::shop, /*isLock=*/false));
}

void UIInventoryPopup::Show(const std::vector<InventoryItem>& entries) {
  Initial(entries);
  isFarsi = GameManager::instance->IsFarsi();
  Activate(noticeLblEn, !isFarsi);
  Activate(noticeLblFa, isFarsi);
  object().SetActive(true);
}

void UIInventoryPopup::Initial(const std::vector<InventoryItem>& entries) {
  items = entries;
  std::vector<std::optional<InventoryItem>> cells(items.begin(), items.end());
  // The resize only ever adds cells: 5 entries give 12 cells, the last 7 without a value, while 15
  // entries stay 15.
  cells.resize(std::max(cells.size(), kFixedCells));
  FillCards(generatedItems, itemPrefab, *grid, cells,
            [](UIInventoryItem& cell, const auto& entry) { entry ? cell.Init(*entry) : cell.Clear(); });
  scroll->ResetPosition();
  openBtn->SetActive(false);
}

void UIInventoryPopup::Select(const Ref<UIInventoryItem>& cell) {
  Tell(selectedItem, &UIInventoryItem::DeSelect);
  selectedItem = cell;
  // An empty cell would make value() throw; UIInventoryItem::Select lets through only cells that
  // hold a named entry.
  const InventoryItem& entry = cell->item.value();
  noticeLblEn->SetText(entry.noticeEn);
  noticeLblFa->SetText(entry.noticeFa);
  if (entry.isShopItem && entry.shopItem.type == Itemtype::box) openBtn->SetActive(true);
}

void UIInventoryPopup::OpenSelectedItem() { Tell(selectedItem, &UIInventoryItem::Open); }

void UIInventoryPopup::Close() { object().SetActive(false); }

}  // namespace lumen
