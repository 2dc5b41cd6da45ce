/*
 * Draws an offer's price and items on the faces of its card, and opens or previews the offer's
 * box. Initial stores the offer and calls Draw, which clears what the last offer left and then
 * chooses a face by each item's type. For a random avatar, Draw also gathers the avatars still to
 * be won, and ShuffleAvatars keeps changing the picture among them.
 */
#include "ui/shop/ui_offer_prefab.h"

#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/cue_parameters.h"
#include "economy/shop.h"
#include "platform/core/random.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"
#include "services/services_setting.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/store_price.h"
#include "ui/shop/ui_box_rewards_popup.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

constexpr float kShuffleSeconds = 0.15f;

std::vector<std::string> AvatarsToWin() {
  const auto& owned = GameManager::instance->profile->data.avatars;
  std::vector<std::string> names;
  for (const auto& avatar : GameManager::Config().avatars) {
    // Compares the avatars themselves, since the lists hold pointers to them.
    const bool isOwned = std::ranges::any_of(owned, [&](const auto& mine) { return *mine == *avatar; });
    if (!isOwned && avatar->name != "default") names.push_back(avatar->name);
  }
  return names;
}

// The list must not be empty; both callers check its size first.
const std::string& AnyOf(const std::vector<std::string>& names) {
  return names[Random::Range(0, static_cast<int>(names.size()))];
}

// Some definitions carry the word in their name already.
std::string BoxTitle(const std::string& name) {
  // "gold" becomes "Gold Box", "gold Box" becomes "Gold Box" too, and an empty name stays empty.
  const std::string title = StringExtentions::ToUpperFirst(name);
  return title.empty() || title.ends_with(" Box") ? title : title + " Box";
}

}  // namespace

void UIOfferPrefab::Initial(Offer shown) {
  offer = std::move(shown);
  // On the first call hasOffer_ is still false here, so an OnEnable set off by this line does not
  // draw the offer a second time.
  object().SetActive(true);
  hasOffer_ = true;
  Draw();
}

void UIOfferPrefab::OpenBox() {
  if (!boxBase) return;
  UIManager::instance->Switch(UIState::mainmenu);
  Shop::instance->BoxesManager->Open(boxBase->name.value_or(""));
}

void UIOfferPrefab::ShowBoxRewards() {
  if (boxBase) UIManager::instance->boxRewardsPopup->Show(*boxBase);
}

void UIOfferPrefab::OnEnable() {
  // Draw ends by restarting the shuffle itself, so both ways out of here do so.
  if (redrawsWhenShown && hasOffer_) return Draw();
  ShuffleAvatars();
}

void UIOfferPrefab::Draw() {
  HideFaces();
  ShowPrice();
  // A card reused for an offer without a box must not open the former one.
  boxBase.reset();
  avatarCandidates_.clear();
  for (ShopItem& item : offer.items) {
    if (item.type == Itemtype::box) {
      ShowBox(item);
    } else if (item.type == Itemtype::cue) {
      if (const auto cue = ShowCueFace(item)) cueStats.Show(cue->CurrentUpgradeLevel());
    } else if (item.type == Itemtype::avatarRandom) {
      DrawAvatar(item);
    } else {
      ShowPlainItem(item, item.count);
    }
  }
  ShuffleAvatars();
}

void UIOfferPrefab::ShowPrice() const {
  const Store* store = Services::setting().GetCurrentStore();
  // With no current store, the Persian label is shown.
  const bool isEnglish = store && store->type == Store::Type::google;
  priceLblEn->SetText(StorePrice(offer.price));
  priceLblFa->SetText(StorePrice(offer.price));
  Activate(priceLblEn, isEnglish);
  Activate(priceLblFa, !isEnglish);
}

void UIOfferPrefab::ShowBox(const ShopItem& item) {
  const std::optional<BoxBase> base = DefinitionOf(item);
  // boxBase stays empty then, which turns OpenBox and ShowBoxRewards into no-ops.
  if (!base) return;
  boxBase = base;
  const std::string name = item.name.value_or("");
  ShowBoxFace(*base, BoxTitle(name), item.count);
  const int held = Shop::instance->BoxesManager->GetPlayerBoxCountByName(name);
  Activate(heldBoxesRoot, held > 0);
  Tell(heldBoxesLbl, &Label::SetText, std::to_string(held));
}

void UIOfferPrefab::DrawAvatar(ShopItem& item) {
  avatarRoot->SetActive(true);
  avatarCandidates_ = AvatarsToWin();
  if (avatarCandidates_.empty()) return;
  // This writes into the stored offer. The shuffle later changes only the picture, so the name
  // drawn here stays until the next Draw.
  item.name = AnyOf(avatarCandidates_);
  ShowAvatarFace(*item.name);
}

void UIOfferPrefab::ShuffleAvatars() {
  // Stopped before the checks, so that a repeated call never leaves two routines running and a
  // card with fewer than two candidates keeps none.
  shuffle_.Stop();
  if (avatarCandidates_.size() < 2 || !object().IsActiveInHierarchy()) return;
  shuffle_ =
      MonoExtentions::Update(this, kShuffleSeconds, [this] { ShowAvatarFace(AnyOf(avatarCandidates_)); });
}

}  // namespace lumen
