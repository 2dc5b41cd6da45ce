// The lists of cues, avatars and currency packs that the shell fills.

#include "config/config.h"
#include "device/analytics.h"
#include "economy/cue_manager.h"
#include "economy/cue_parameters.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "table/helpers/view_helpers.h"
#include "ui/lobby/ui_avatar_prefab.h"
#include "ui/lobby/ui_profile.h"
#include "ui/optional_parts.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_cue.h"
#include "ui/shop/ui_cue_list.h"
#include "ui/shop/ui_currency_item.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tab.h"

namespace lumen {

namespace {

// The tabs appear in this order, ahead of the owned one.
constexpr CueCollection kCueTabs[] = {CueCollection::standard, CueCollection::victory, CueCollection::country,
                                      CueCollection::collection};
constexpr char kOwnedTab[] = "Owned";

// CueCollection::none stands for the player's own cues, so it turns into justOwned here. The list
// is filled before the tab is marked active.
void OpenCueTab(UIManager& ui, const std::string& tab, CueCollection collection) {
  ui.InitialCuesList(/*justOwned=*/collection == CueCollection::none, collection);
  ui.cueListTab->SetActiveTab(tab);
}

void FillPacks(const UIManager& ui, const std::string& type, std::vector<Ref<UICurrencyItem>>& pool,
               Grid& grid) {
  // The event carries the player's balance in the currency on show. Any type other than "coin"
  // reports cash.
  Analytics::Instance()->SendEvent(
      "shop", type, std::to_string(type == "coin" ? SignedInProfile().coin : SignedInProfile().cash));
  FillCards(pool, ui.currencyItemPrefab, grid, GameManager::Config().GetShopPack(type),
            std::mem_fn(&UICurrencyItem::Init));
}

// The cards are a fixed set and none are created: with three cards, two offers leave the third
// hidden, and of five offers the last two are not shown.
void FillOffers(const std::vector<Ref<UIOfferPrefab>>& cards, const std::vector<Offer>& offers,
                ScrollView& scroll) {
  for (std::size_t index = 0; index < cards.size(); ++index) {
    // Hidden first, so a card without an offer does not keep one from the last visit. Initial has
    // to bring the others back.
    Deactivate(cards[index]);
    if (index < offers.size()) cards[index]->Initial(offers[index]);
  }
  // The grid is laid out once it is settled which cards show, and only then does the view scroll
  // back to its start.
  scroll.content->object().Get<Grid>()->Reposition();
  scroll.ResetPosition();
}

}  // namespace

void UIManager::InitialCueShopTabs() {
  for (const CueCollection collection : kCueTabs) {
    // The caption comes from the enumerator's name, so renaming one changes its tab: standard
    // becomes "Standard".
    const std::string tab = StringExtentions::ToUpperFirst(EnumName(collection));
    // The tab and collection are captured by value, as the loop's variables are gone by the time a
    // tab is pressed.
    cueListTab->AddTab(tab, [this, tab, collection] { OpenCueTab(*this, tab, collection); });
  }
  cueListTab->AddTab(kOwnedTab, [this] { OpenCueTab(*this, kOwnedTab, CueCollection::none); });
  OpenCueTab(*this, kOwnedTab, CueCollection::none);
}

// A list passed in cues wins over the selection by justOwned and type, though justOwned still
// reaches the cards.
void UIManager::InitialCuesList(bool justOwned, CueCollection type, const std::optional<CueList>& cues) {
  list = cues ? *cues : CueManager::instance->SelectCueList(justOwned, type);
  // Done before the cards are refilled, since the card with open details may be given another cue.
  CloseCurrentCue();
  // Switched off until the cards have their new parents and positions, so that it does not judge
  // them by the old layout.
  cueListVisbility->SetEnabled(false);
  FillCueCards(generatedCues, cuePrefab, *cueListGrid, list, justOwned, /*isOpponentCues=*/false);

  // Cards that are hidden out of view keep their cells, so the spare ones wait outside the grid.
  updatedCues.clear();
  for (std::size_t index = 0; index < generatedCues.size(); ++index) {
    SceneObject& card = generatedCues[index]->object();
    // With ten cards and seven cues, the first seven go to the grid and the last three under the
    // scroll object.
    card.SetParent(index < list.size() ? &cueListGrid->object() : &cueListScroll->object());
    if (index < list.size()) updatedCues.emplace_back(card);
  }
  cueListVisbility->Init(updatedCues);
  cueListGrid->Reposition();
  cueListVisbility->SetEnabled(true);
  cueListScroll->ResetPosition();
}

void UIManager::ShowUserCueListPopup() { ShowPlayerCues(/*justOwned=*/true, SignedInProfile().client_id); }

// The player's own cues come from CueManager. Otherwise the open cues of the selected profile are
// listed, and with no profile selected the list is empty.
void UIManager::ShowPlayerCues(bool justOwned, const std::string& /*id*/) {
  cueList = justOwned ? CueManager::instance->SelectCueListIngame() : CueList{};
  if (!justOwned && selectedUserProfile) {
    std::ranges::copy_if(selectedUserProfile->data.cues, std::back_inserter(cueList),
                         [](const auto& cue) { return cue->isOpen; });
  }
  InitialIngameCuesList(justOwned, cueList, /*isOpponentCues=*/false);
}

void UIManager::ShowOpponentCues(const CueList& cues) { InitialIngameCuesList(false, cues, true); }

void UIManager::InitialIngameCuesList(bool justOwned, const CueList& cues, bool isOpponentCues) {
  CloseCurrentCue();
  // In this order: closing the profile frees the aim, and once the list is open the table keeps it as it is.
  Tell(relatedProfile.Built(), &UIProfile::Close);
  HoldTable();
  ingameCueList->PlayForward();
  FillCueCards(ingameGeneratedCues, cuePrefab, *cueListGridIngame, cues, justOwned, isOpponentCues);
  cueListScrollIngame->ResetPosition();
}

// Moves the selection to another card and closes the details of the one before.
void UIManager::SetCurrentCue(const Ref<UICue>& me, bool use) {
  cueListPopup->SetCurrentCue(me, use);
  // Stands before the early return, because a cue that is already selected can still be put to
  // use.
  if (use) PassCueInUse(lastUsedCue, me);
  // Without this, choosing the same card again would close its own details.
  if (currentCue == me) return;
  Tell(currentCue, &UICue::CloseDetails);
  currentCue = me;
}

void UIManager::CloseCurrentCue() {
  cueListPopup->CloseCurrentCue();
  Tell(currentCue, &UICue::CloseDetails);
}

// Lists the player's avatars first and then those of the catalogue that the player lacks. With 3
// owned out of a catalogue of 10, the list holds the 3 followed by the other 7.
void UIManager::InitialShopAvatarList() {
  selectedAvatar = nullptr;
  avatars = SignedInProfile().data.avatars;
  dbAvatars = GameManager::Config().avatars;
  // Compares the records and not the pointers, since the profile and the catalogue hold separate
  // objects. Only the list held here is trimmed, not the config's.
  std::erase_if(dbAvatars, [this](const auto& listed) {
    return std::ranges::any_of(avatars, [&](const auto& owned) { return *owned == *listed; });
  });
  // Buying an avatar changes its record, which must not be the catalogue's.
  for (std::shared_ptr<Avatar>& listed : dbAvatars) listed = listed->Copy();
  // The owned entries are still the profile's own records, while the added ones are copies.
  avatars.insert(avatars.end(), dbAvatars.begin(), dbAvatars.end());

  FillCards(generatedAvatars, avatarPrefab, *avatarsGrid, avatars,
            [](UIAvatarPrefab& card, const std::shared_ptr<Avatar>& avatar) { card.Init(avatar); });
  avatarsScroll->ResetPosition();
}

void UIManager::InitialShopCurrencyItems(const std::string& type) {
  shopCoinCashRoot->SetActive(true);
  FillPacks(*this, type, generatedCurrencies, *currencyGrid);
  currencyList->ResetPosition();
}

void UIManager::InitialCoinShop() {
  const std::vector<Offer>& offers = GameManager::Config().coinShopOffers;
  coinShop->SetActive(true);
  FillPacks(*this, "coin", generatedCoinCurrencies, *coinShopGrid);
  FillOffers(coinShopOffers, offers, *coinShopOffersScroll);
  shop->UpdateLanguege();
  // With no offers in the config, the offers part is told to be inactive while the packs are still
  // filled.
  shop->ActiveCoinOffers(!offers.empty());
}

// Takes the same steps as InitialCoinShop but with its own cards, grid and scroll view, so filling
// one shop leaves the other as it was.
void UIManager::InitialCashShop() {
  const std::vector<Offer>& offers = GameManager::Config().cashShopOffers;
  cashShop->SetActive(true);
  FillPacks(*this, "cash", generatedCashCurrencies, *cashShopGrid);
  FillOffers(cashShopOffers, offers, *cashShopOffersScroll);
  shop->UpdateLanguege();
  shop->ActiveCashOffers(!offers.empty());
}

}  // namespace lumen
