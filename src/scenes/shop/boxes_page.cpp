// The page of boxes for sale, and the popups for packs and for a box's contents.

#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "scenes/shop/shop_parts.h"
#include "ui/shop/ui_box_rewards_popup.h"
#include "ui/shop/ui_boxes.h"
#include "ui/shop/ui_buy_box_offer_popup.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using namespace reward_parts;
using shop_parts::TwinText;
using theme::Call;

// Returns the whole chip, so that the card can treat the icon and its name as one.
SceneObject& AddPower(theme::Parent row, const theme::Text& name, const std::string& art) {
  Box& chip = theme::Well(row, name.en, Center(104, 68));
  theme::Icon(chip, "Icon", Top(0, 8, 30, 30), art);
  theme::Caption(chip, "Name", AcrossBottom(5, 24, 4), name, theme::kSmall);
  return chip.object();
}

UIBoxesItem& BuildBoxCard(SceneObject& parent) {
  Box& card = theme::Card(parent, "BoxCard", Center(376, 552));
  auto& row = card.object().Add<UIBoxesItem>();
  row.nameLbl = theme::Value(theme::CardHeader(card, "Header", 64, theme::kPlum), "Name", Fill(16, 0, 16, 0),
                             theme::kTitle);
  Rays(card, Top(0, 64, 224, 224));
  row.icon = theme::Icon(card, "Box", Top(0, 76, 192, 192));
  // Added after the box art, so that the count lies over its corner.
  row.countLbl = CountBadge(card, Top(88, 96, 40, 40));
  row.cueOfferLbl = theme::Value(card, "Cues", AcrossTop(268, 34, 16), theme::kTitle.Sized(26));
  row.powerNoticeLbl = theme::Value(card, "PowerCount", AcrossTop(302, 26, 16), theme::kNote);

  // Has to be assigned before the powers, which take it as their parent. Three chips need 3 * 104
  // + 2 * 8 = 328 of the card's 376 units.
  row.powersGrid = theme::Row(card, "Powers", AcrossTop(336, 68), 8);
  row.freeChargeIcon = AddPower(row.powersGrid, {"Free charge", "شارژ رایگان"}, "refresh");
  row.coinBackIcon = AddPower(row.powersGrid, {"Coins back", "برگشت سکه"}, "coin");
  row.extraXpIcon = AddPower(row.powersGrid, {"Extra XP", "تجربه بیشتر"}, "star");
  row.coinOfferLbl = theme::Value(card, "Coins", AcrossTop(418, 36, 16), theme::kMoney.Sized(24));

  // Shared by both buttons, so only one of them should be shown at a time. Both objects go to
  // UIBoxesItem for that; with both active, Open would cover Get, as it is added later.
  const Place button = AcrossBottom(24, 60, 56);
  row.buyBtn =
      theme::TextButton(card, "Get", button, {"Get", "خرید"}, theme::kGold, Call(row, &UIBoxesItem::Get))
          .object();
  row.openBtn =
      theme::TextButton(card, "Open", button, {"Open", "باز کن"}, theme::kGo, Call(row, &UIBoxesItem::Open))
          .object();
  return row;
}

// Serves as the prefab of both pack popups. It is told nothing about the pack, so the count, the
// art and the price are left for UIBoxesOfferItem to fill in.
UIBoxesOfferItem& BuildPack(SceneObject& parent) {
  Box& card = theme::Well(parent, "BoxPack", Center(232, 280), theme::kCardRadius);
  auto& pack = card.object().Add<UIBoxesOfferItem>();
  pack.buyCountLbl = theme::Value(card, "Count", AcrossTop(16, 36, 8), theme::kTitle.Sized(26));
  Rays(card, Top(0, 40, 168, 168));
  pack.icon = theme::Icon(card, "Box", Top(0, 52, 140, 140));
  // Has no text of its own, because the price row inside it takes that place.
  Button& buy = theme::TextButton(card, "Buy", AcrossBottom(20, 56, 24), {}, theme::kGold,
                                  Call(pack, &UIBoxesOfferItem::Buy));
  Grid& price = theme::Row(buy, "Price", Fill(), 8);
  // Both currencies are put into the row, and the pack gets both objects so that it can hide the
  // one that doesn't apply.
  pack.coinIcon = theme::Icon(price, "Coin", Center(36, 36), "coin").object();
  pack.cashIcon = theme::Icon(price, "Cash", Center(36, 36), "cash").object();
  pack.priceLbl =
      theme::Value(price, "Amount", Center(0, 36), theme::kMoney.Colored(theme::kGold.text).GrowingWide());
  return pack;
}

// Makes one popup per call. The caller stores the result, so that two popups of the same kind can
// serve different places, and the flag decides whether the foot offers a way to the player's
// boxes.
UIBuyBoxOfferPopup& BuildPackPopup(const GameScene& scene, const std::string& name, bool leadsToPage) {
  const auto popup = theme::Popup(scene.popups, name, {}, {800, 480});
  auto& owner = popup.root.Add<UIBuyBoxOfferPopup>();
  theme::CloseButton(popup, Call(owner, &UIBuyBoxOfferPopup::Close));
  owner.offerPopupTitleLbl = theme::Value(popup, "Title", AcrossTop(20, 44, 72), theme::kTitle);
  // The shelf is 296 high for packs of 280, which leaves 16 to spare. A taller pack needs a taller
  // shelf.
  const auto shelf = shop_parts::Shelf(popup, "Packs", AcrossTop(84, 296, 16));
  owner.offerItemsGrid = shelf.grid;
  owner.scroll = shelf.scroll;
  owner.offerItemPrefab = BuildPack;

  Grid& foot = theme::Row(popup, "Foot", AcrossBottom(24, 56, 32));
  Box& held = theme::Well(foot, "Held", Center(232, 56));
  theme::Caption(held, "Title", Left(20, 0, 128, 32), {"You have", "موجودی شما"},
                 theme::kNote.Sized(20).Left());
  owner.boxCountLbl = theme::Value(held, "Count", Right(20, 0, 64, 36), theme::kMoney.Right());
  if (leadsToPage) {
    theme::TextButton(foot, "MyBoxes", Center(232, 56), {"My boxes", "جعبه‌های من"}, theme::kGo,
                      Call(owner, &UIBuyBoxOfferPopup::GoToSupriseBoxes));
  }
  return owner;
}

// The row comes back with its name in both languages and an empty amount, ready to be tied to a
// reward type. As elsewhere, the English title names the object.
UIBoxRewardsPopup::RewardRow AddRewardRow(theme::Parent list, const theme::Text& title,
                                          const std::string& art) {
  Sprite& row = theme::ListRow(list, title.en, Across(68));
  theme::Icon(row, "Icon", Left(12, 0, 48, 48), art);
  const auto name = TwinText(row, "Title", Left(72, 0, 136, 32), title, theme::kBody.Left());
  return {row.object(), name.en, name.fa,
          theme::Value(row, "Most", Right(16, 0, 96, 36), theme::kMoney.Sized(24).Right())};
}

void BuildRewardsPreview(const GameScene& scene) {
  // The two columns are placed from opposite sides: the rewards end at 32 + 328 = 360, and the
  // cues start at 1120 - 32 - 704 = 384. A change to the popup's width or to either column alters
  // that gap of 24.
  const auto popup = theme::Popup(scene.popups, "BoxRewardsPopup", {}, {1120, 504});
  auto& owner = popup.root.Add<UIBoxRewardsPopup>();
  theme::CloseButton(popup, Call(owner, &UIBoxRewardsPopup::Close));
  const auto title =
      TwinText(popup, "Title", TopLeft(32, 24, 328, 44), {"Win up to", "بیشترین جایزه"}, theme::kTitle);
  const auto cues =
      TwinText(popup, "CuesTitle", TopRight(96, 24, 576, 44),
               {"Cues it can unlock", "چوب‌هایی که باز می‌کند"}, theme::kTitle);
  // Lies in the middle of the cue list's own area, with the same margin and width, so it should be
  // shown only while that list is empty.
  const auto none =
      TwinText(popup, "NoCues", Right(32, 0, 704, 40),
               {"This box holds no cue pieces", "این جعبه قطعه چوب ندارد"}, theme::kNote.Sized(22));
  owner.titleEn = title.en;
  owner.titleFa = title.fa;
  owner.cuesTitleEn = cues.en;
  owner.cuesTitleFa = cues.fa;
  owner.noCueRewardTitleEn = none.en;
  owner.noCueRewardTitleFa = none.fa;

  const auto rewards = theme::List(popup, "Rewards", TopLeft(32, 88, 328, 392));
  owner.rewardsGrid = rewards.grid;
  owner.rewardsScroll = rewards.scroll;
  // Braces are evaluated from left to right, so the order of these entries is also the order in
  // which the rows enter the list. Each type is tied to its row here, so a new kind of reward
  // needs an entry of its own.
  owner.rows = {
      {Itemtype::coin, AddRewardRow(rewards, {"Coins", "سکه"}, "coin_stack")},
      {Itemtype::cash, AddRewardRow(rewards, {"Cash", "اسکناس"}, "cash_stack")},
      {Itemtype::upgrade, AddRewardRow(rewards, {"Cue pieces", "قطعه چوب"}, "menu_challenges")},
      {Itemtype::spin, AddRewardRow(rewards, {"Spins", "گردونه"}, "spin_wheel")},
      {Itemtype::scratch, AddRewardRow(rewards, {"Scratchers", "کارت شانس"}, "minig-scratch-button")}};
  const auto list = theme::List(popup, "Cues", TopRight(32, 88, 704, 392), Grid::Arrangement::wrapped);
  owner.cuesGrid = list.grid;
  owner.cuesScroll = list.scroll;
  // The tiles are made from this function later; the list starts out empty.
  owner.cuePrefab = CueTile;
  scene.ui.boxRewardsPopup = owner;
  scene.AddPage(popup.root, {});
}

}  // namespace

void BuildBoxesPage(const GameScene& scene) {
  const auto page = MinigamePage(scene, "BoxesPage", UIState::boxes);
  auto& boxes = page.root.Add<UIBoxes>();
  AddMinigameTabs(scene, page, UIState::boxes, boxes);
  AddBalance(scene, page, "cash");
  // Leaves 592 - 552 = 40 units around the height of a box card.
  const auto shelf = shop_parts::Shelf(page, "Boxes", AcrossTop(108, 592));
  boxes.itemsGrid = shelf.grid;
  boxes.scroll = shelf.scroll;
  boxes.itemPrefab = BuildBoxCard;
  // Added after the shelf, so that it lies over the cards and can keep taps from them while it is
  // active.
  boxes.fgCollider = theme::Blocker(page.root, "Blocker").object();

  scene.ui.uiBoxes = boxes;
  // The popup is built once, and both the page and the UI manager then refer to it.
  scene.ui.BoxPageOfferPopup = boxes.offerPopup =
      BuildPackPopup(scene, "BoxPacksPopup", /*leadsToPage=*/false);
  // A second popup with its own state. It can be opened away from the boxes page, so it gets the
  // button that leads there.
  scene.ui.cuesBoxOfferPopup = BuildPackPopup(scene, "CueBoxPacksPopup", /*leadsToPage=*/true);
  BuildRewardsPreview(scene);
}

}  // namespace lumen
