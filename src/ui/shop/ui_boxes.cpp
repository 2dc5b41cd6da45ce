/*
 * Fills the page of boxes with one row for each kind on sale and lets the player open a held box
 * or look at packs to buy. Init filters the definitions, reuses the row cards and counts the
 * player's boxes for each row, which decides between its open and buy buttons. Opening goes
 * through PlayerBoxes after a short pause, and buying goes through the offer popup. After a
 * purchase that popup calls Init again, so the counts and buttons follow.
 */
#include "ui/shop/ui_boxes.h"

#include <algorithm>

#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_buy_box_offer_popup.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kOpeningDelay = 1;
constexpr float kScrollDelay = 0.02f;

// Being marked as buyable is not enough: a definition of a type other than these three gets no
// row.
bool IsForSale(const BoxBase& base) {
  return base.buyable &&
         (base.type == BoxType::rare || base.type == BoxType::epic || base.type == BoxType::legendary);
}

}  // namespace

void UIBoxesItem::Init(const BoxBase& shown, int count) {
  // The row keeps its own copy, so Open and Get do not depend on the list that was passed in.
  baseBox = shown;
  nameLbl->SetText(StringExtentions::ToUpperFirst(baseBox.name.value_or("")));
  icon->SetSpriteName(BoxDefinition(baseBox.name, baseBox.type).icon);
  ShowOffers();
  ShowPowers();
  ShowSmallCount(*countLbl, count);
  // The two buttons exclude each other: a count of 1 or more offers opening, and zero offers
  // buying.
  openBtn->SetActive(count > 0);
  buyBtn->SetActive(count <= 0);
}

void UIBoxesItem::ShowOffers() {
  // The label names the cue type of the first rule that has one, so the order of the box's rules
  // matters when several do.
  const auto cues = std::ranges::find_if(
      baseBox.Items, [](const ItemChance& rule) { return rule.targetCueType != CueType::none; });
  if (cues != baseBox.Items.end()) {
    cueOfferLbl->SetText(SpeaksPersian() ? "چوب‌های " + KindName(cues->targetCueType)
                                         : ToUpper(EnumName(cues->targetCueType)) + " CUES");
  }
  const auto coins = FirstRule(baseBox, Itemtype::coin);
  const std::string most = coins ? std::to_string(coins->max) : "";
  // The text stays empty without a coin rule. A rule with a maximum of 500 reads "up to 500
  // coins!".
  coinOfferLbl->SetText(!coins ? "" : SpeaksPersian() ? "تا " + most + " سکه!" : "up to " + most + " coins!");
}

void UIBoxesItem::ShowPowers() {
  freeChargeIcon->SetActive(baseBox.freeCharge);
  coinBackIcon->SetActive(baseBox.coinBack > 0);
  extraXpIcon->SetActive(baseBox.extraXp > 0);
  // The flag and both comparisons count as 0 or 1. Free charge with a coin back of 10 and no extra
  // XP makes 2, whatever the size of the percentage.
  const int powers = baseBox.freeCharge + (baseBox.coinBack > 0) + (baseBox.extraXp > 0);
  powerNoticeLbl->SetText(SpeaksPersian() ? "با " + std::to_string(powers) + " قدرت"
                                          : "With " + std::to_string(powers) + " Power");
  powersGrid->Reposition();
}

std::shared_ptr<ItemBox> UIBoxesItem::FirstHeldBox() const {
  const auto& held = PlayerBoxes().MyBoxes();
  // A box of the same name is preferred, even if one that matches just by type comes earlier in
  // the list. The type is tried only when no name matches.
  auto found = std::ranges::find(held, baseBox.name, &ItemBox::name);
  if (found == held.end()) found = std::ranges::find(held, baseBox.type, &ItemBox::type);
  return found == held.end() ? nullptr : *found;
}

void UIBoxesItem::Open() {
  const std::shared_ptr<ItemBox> box = FirstHeldBox();
  // Nothing held means nothing to do, and it is checked before the spotlight goes on.
  if (!box) return;
  // The spotlight goes on now, and the box is checked again after the wait. If it is no longer
  // held, the spotlight is taken away and nothing is opened.
  UIManager::instance->FocusIn(icon->object());
  // The shell waits, because the row may be hidden meanwhile.
  MonoExtentions::Wait(UIManager::instance, kOpeningDelay,
                       [box] { IsHeld(box) ? PlayerBoxes().Open(box) : UIManager::instance->FocusOut(); });
}

void UIBoxesItem::Get() {
  // Hands over this row as well, which the popup passes on to its packs.
  UIManager::instance->uiBoxes->OpenOffersPopup(baseBox.name.value_or(""),
                                                BoxDefinition(baseBox.name, baseBox.type).icon, this);
}

void UIBoxesItem::UpdateCountLbl(const std::string& boxName) {
  // Updates the label alone. The open and buy buttons change when Init runs.
  ShowSmallCount(*countLbl, PlayerBoxes().GetPlayerBoxCountByName(boxName));
}

void UIBoxes::Show(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes) {
  object().SetActive(true);
  // Init does not make the page visible by itself, so it can also refresh the rows while the page
  // is hidden.
  Init(bases, myboxes);
}

void UIBoxes::Init(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes) {
  fgCollider->SetActive(false);
  ShowMinigameCounts();
  buyables.clear();
  // The filtered copies stay in a member, and the cards below are made from them, one for each.
  std::ranges::copy_if(bases, std::back_inserter(buyables), IsForSale);

  int total = 0;
  FillCards(generatedItems, itemPrefab, *itemsGrid, buyables, [&](UIBoxesItem& row, const BoxBase& base) {
    // A box counts for a row if either its type or its name matches, as in FirstHeldBox, so a row
    // with a count above zero has a box to open.
    const auto count = static_cast<int>(std::ranges::count_if(
        myboxes, [&](const auto& box) { return box->type == base.type || box->name == base.name; }));
    total += count;
    row.Init(base, count);
  });
  // The scroll is reset a moment after the cards have been filled, not in the same step.
  ResetScrollAfter(kScrollDelay, scroll);
  ShowSmallCount(*miniBoxesCountLbl, total);
}

void UIBoxes::OpenOffersPopup(const std::string& name, const std::string& icon,
                              const Ref<UIBoxesItem>& item) {
  offerPopup->Open(name, icon, item);
}

}  // namespace lumen
