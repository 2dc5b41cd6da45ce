// The popups for currency packs, received items, the inventory and unlocked parts of the game.

#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "ui/shop/ui_buy_currency_popup.h"
#include "ui/shop/ui_currency_item.h"
#include "ui/shop/ui_inventory_popup.h"
#include "ui/shop/ui_puchase_popup.h"
#include "ui/shop/ui_unlock_popup.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

using theme::Call;
using theme::Parent;

void BuildCurrencyPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "CurrencyPopup",
                                  {"Top up your balance", "موجودی خود را افزایش دهید"}, {1248, 408});
  // It opens from other popups.
  popup.panel.depth = theme::kPopupDepth + 1;
  auto& packs = popup.root.Add<UIBuyCurrencyPopup>();
  theme::CloseButton(popup, Call(packs, &UIBuyCurrencyPopup::Close));
  const auto list = shop_parts::Shelf(popup, "Packs", Fill(8, 72, 8, 8));
  // The builder is stored, not called: the popup starts without cards, and each one is built later
  // into the grid it is given.
  packs.currencyItemPrefab = shop_parts::PackCard;
  packs.currencyList = list.scroll;
  packs.currencyGrid = list.grid;
  packs.tween = popup.tween;
  scene.ui.currencyPopup = packs;
}

// Makes both the single large card and those of the list. `place.size` doubles as the size of the
// faces, so a caller must pass a place with an explicit width and height; 304 x 280 and 192 x 240
// are both above the smallest size that the faces ask for.
UIPurchaseCard& PurchaseCard(Parent parent, const Place& place) {
  auto& card = theme::Frame(parent, "Received", place).object().Add<UIPurchaseCard>();
  shop_parts::AddItemFaces(card, Fill(), place.size);
  return card;
}

void BuildPurchasePopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "PurchasePopup", {}, {680, 480});
  auto& result = popup.root.Add<UIPuchasePopup>();
  result.titleLbl = theme::Value(popup, "Title", AcrossTop(20, 44, 72), theme::kTitle);
  theme::CloseButton(popup, Call(result, &UIPuchasePopup::Close));
  // The single card and the shelf after it take the same band, from 88 to 368 below the top, so
  // they are alternatives: one large card or a row of smaller ones.
  result.purchaseCard = PurchaseCard(popup, Top(0, 88, 304, 280));
  const auto list = shop_parts::Shelf(popup, "Cards", AcrossTop(88, 280, 8));
  result.scroll = list.scroll;
  result.grid = list.grid;
  // The return type has to be written out: a lambda without it would deduce `UIPurchaseCard` by
  // value, not a reference to the card that was just built in the grid.
  result.cardPrefab = [](SceneObject& grid) -> UIPurchaseCard& {
    return PurchaseCard(grid, Center(192, 240));
  };
  result.confirmBtn = theme::TextButton(popup, "Confirm", Bottom(0, 28, 232, theme::kButtonHeight), {});
  scene.ui.purchasePopup = result;
}

// The tap target is the well, while everything that describes an item hangs below `itemRoot`. The
// content can therefore be switched as one piece without losing the cell or its handler.
UIInventoryItem& InventoryCell(SceneObject& grid) {
  Box& well = theme::Well(grid, "Cell", Center(144, 160));
  auto& cell = well.object().Add<UIInventoryItem>();
  theme::Tappable(well, Call(cell, &UIInventoryItem::Select));
  Sprite& content = theme::ListRow(well, "Item", Fill());
  cell.itemRoot = content.object();
  cell.icon = theme::Icon(content, "Icon", Top(0, 16, 96, 96));
  cell.defaultIcon = "gift";
  cell.nameLbl = theme::Value(content, "Name", AcrossBottom(10, 30, 8), theme::kHeading.Sized(18));
  Sprite& count = theme::Icon(content, "Count", TopRight(8, 8, 40, 28), "bar_gold");
  cell.countRoot = count.object();
  cell.countLbl = theme::Value(count, "Amount", Fill(4, 0, 4, 0), theme::kSmall.Colored(theme::kGold.text));
  cell.selectIcon =
      shop_parts::Outline(content, "Selected", theme::kGoldColor, theme::kButtonRadius).object();
  // Comes after the fields are set, so that the outline is already known when the cell is put into
  // its unselected state.
  cell.DeSelect();
  return cell;
}

void BuildInventory(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "InventoryPopup", {"Inventory", "انبار"}, {1000, 544});
  auto& inventory = popup.root.Add<UIInventoryPopup>();
  theme::CloseButton(popup, Call(inventory, &UIInventoryPopup::Close));
  // The list is 1000 - 2 * 24 = 952 wide. Seven cells of 144 would need 1008 even without gaps, so
  // a row holds six at most.
  const auto list = theme::List(popup, "Cells", AcrossTop(80, 352, 24), Grid::Arrangement::wrapped, 12);
  inventory.itemPrefab = InventoryCell;
  inventory.grid = list.grid;
  inventory.scroll = list.scroll;

  // Both languages share this place. It ends at 40 + 664 = 704, and the button starts at 1000 - 40
  // - 232 = 728; a wider notice would soon run under it.
  const Place notice = BottomLeft(40, 24, 664, 64);
  const theme::TextStyle style = theme::kBody.Left().Wrapped();
  inventory.noticeLblEn =
      theme::Value(popup, "NoticeEn", notice, style, "Gifts that you receive are kept here.");
  inventory.noticeLblFa =
      theme::Value(popup, "NoticeFa", notice, style,
                   theme::Persian("هدیه‌های شما اینجا نگه داشته می‌شود."));
  inventory.openBtn =
      theme::TextButton(popup, "OpenItem", BottomRight(40, 28, 232, theme::kButtonHeight), {"Open", "باز کن"},
                        theme::kGo, Call(inventory, &UIInventoryPopup::OpenSelectedItem))
          .object();
  scene.ui.inventoryPopup = inventory;
  scene.AddPage(popup.root, {});
}

// Stacks an empty English and an empty Persian label in one place and stores them straight in the
// caller's fields, which are passed by reference. The texts are set later, by the popup.
void AddPair(Parent parent, const std::string& name, const Place& place, const theme::TextStyle& style,
             Ref<Label>& english, Ref<Label>& persian) {
  english = theme::Value(parent, name + "En", place, style);
  persian = theme::Value(parent, name + "Fa", place, style);
}

void BuildUnlockPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "UnlockPopup", {}, {600, 544});
  auto& unlock = popup.root.Add<UIUnlockPopup>();
  Box& band = theme::CardHeader(popup, "Band", 264, theme::kSky);
  theme::Icon(band, "Glow", Bottom(0, -16, 240, 240), "glow", Color::kWhite.WithAlpha(0.5f));
  unlock.middleIcon = theme::Icon(band, "Icon", Bottom(0, 24, 160, 160));
  AddPair(band, "Heading", AcrossTop(20, 44, 72), theme::kTitle, unlock.popupTitleLbl,
          unlock.popupTitleLblFa);
  theme::CloseButton(popup, Call(unlock, &UIUnlockPopup::Close));

  // One language needs 44 + 32 + 80 = 156 of the 180 here, plus gaps. Both together would need
  // 312, so only one label of each pair may be on show.
  Grid& words = theme::Column(popup, "Words", AcrossTop(272, 180), 4, 0.5f);
  AddPair(words, "Title", Center(536, 44), theme::kTitle.Colored(theme::kGoldColor), unlock.titleLbl,
          unlock.titleLblFa);
  AddPair(words, "Mode", Center(536, 32), theme::kHeading, unlock.modeNameLbl, unlock.modeNameLblFa);
  AddPair(words, "Notice", Center(536, 80), theme::kBody.Wrapped(), unlock.noticeLbl, unlock.noticeLblFa);

  unlock.confirmBtn = theme::TextButton(popup, "Confirm", Bottom(0, 28, 280, theme::kButtonHeight), {});
  AddPair(unlock.confirmBtn, "Caption", Fill(12, 2, 12, 2), theme::kTitle.Sized(24), unlock.confirmLbl,
          unlock.confirmLblFa);
  // These are names of pictures, one for each kind of unlock. Nothing here applies them to the
  // confirm button.
  unlock.normalIcon = "button_quiet";
  unlock.noguidelineIcon = "button_warning";
  unlock.tournamentIcon = "button_plum";
  unlock.nineballIcon = "button_sky";
  unlock.clubIcon = "button_go";
  scene.ui.lockUnlockPopup = unlock;
}

}  // namespace

void BuildShopPopups(const GameScene& scene) {
  BuildInventory(scene);
  BuildPurchasePopup(scene);
  BuildUnlockPopup(scene);
  BuildCurrencyPopup(scene);
}

}  // namespace lumen
