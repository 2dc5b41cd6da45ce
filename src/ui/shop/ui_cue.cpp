/*
 * Draws one cue card in the shop: its price, level, locked case, stats, charge and perks, and the
 * action that fits its state. Init stores the parameters and fills every section from them, then
 * ChooseState settles the action. SetState hides all actions before showing those of the given
 * state. Most methods read the shared parameters, so Init must come before them. Select opens and
 * closes the card's details and tells UIManager which card is current.
 */
#include "ui/shop/ui_cue.h"

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "match/hud.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/store_price.h"
#include "ui/text/in_language.h"
#include "ui/text/localizer.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

std::string GetPiecesText() { return InPlayersLanguage("Get pieces", "گرفتن قطعه‌ها"); }

const std::string& IconOf(CurrencyType type) {
  const Config& config = GameManager::Config();
  // Every currency other than coin gets the cash icon. The reference points into the
  // configuration, so nothing is copied.
  return type == CurrencyType::coin ? config.coinIcon : config.cashIcon;
}

bool UsesCharge(const CueParameters& cue) { return cue.maxCharge > 0 && !cue.isFreeCharge; }

void DecideDetails(CueParameters& cue) {
  // This turns the flag on but not off, so a cue whose details were asked for in its data keeps
  // them even without a perk.
  if (cue.maxCharge > 0 || cue.isFreeCharge || cue.exteraTime > 0 || cue.exteraXp > 0) cue.showDetails = true;
  // Comes last because it overrides the perks: a victory cue that is not open yet has no details
  // to unfold.
  if (cue.collectionType == CueCollection::victory && !cue.isOpen) cue.showDetails = false;
}

CueCase CaseOf(const CueParameters& cue) {
  // A cue without lock pieces has no case. The empty result here and below makes ShowCase clear
  // the pictures instead of keeping those of an earlier cue.
  if (cue.lockCount <= 0) return {};
  for (const CueCase& listed : GameManager::Config().cueCases) {
    if (listed.collection == cue.collectionType && listed.type == cue.type) return listed;
  }
  return {};
}

}  // namespace

void UICue::Init(std::shared_ptr<CueParameters> p, const Ref<Grid>& grid, bool justOwned, bool ofOpponent) {
  // An opponent's cue is copied, because the lines below write to the parameters. The player's own
  // cue stays shared, so those changes reach its other holders. The argument may be empty after
  // the move, so the rest uses the member.
  parameters = ofOpponent ? p->Copy() : std::move(p);
  justIsOwned = justOwned;
  isOpponentCue = ofOpponent;
  rootGrid = grid;
  CueParameters& cue = *parameters;
  // Must run before openIcon is set, which depends on the flag decided here.
  DecideDetails(cue);
  // A cue that charges for free has no limit to count against. An opponent's copy keeps its
  // figure.
  if (!ofOpponent && cue.isFreeCharge) cue.maxCharge = 0;

  // Applies the present language at once, since the listener added next reports only later
  // changes.
  OnLocalize(Localizer::Instance()->languege);
  Localizer::Instance()->OnChange.Add(this, &UICue::OnLocalize);
  nameLbl->SetText(cue.name);
  typeLbl->SetText(KindName(cue.type));
  detailsLbl->SetText(cue.details);
  ShowCueIcon(parameters, *icon, *downloadedIcon);
  vipDescriptionRoot->SetActive(cue.IsLock() && cue.isVip);
  openIcon->SetActive(cue.showDetails && !ofOpponent);
  // The details stay folded until Select, and the list button belongs to the profile view, where
  // InitProfile shows it.
  Deactivate(showCueListBtn, detailsRoot);

  ShowPrice();
  ShowLevel();
  ShowCase();
  ShowStats();
  ShowCharge();
  ShowPerks();
  cue.autoCharge ? autoChargeToggle->JumpToEnd() : autoChargeToggle->Restart();
  // The other cards are laid out again when the tween ends, once this one has its new size.
  tween->onFinished.Set([grid] { grid->Reposition(); });
  // Comes after the sections are filled, because the chosen state may replace the details text and
  // hide or show labels set above.
  ChooseState();
}

void UICue::InitProfile(const std::shared_ptr<CueParameters>& p) {
  nameLbl->SetText(p->name);
  // Fills just the name, picture and stats and does not store the parameters, so methods that read
  // them still need an Init.
  ShowCueIcon(p, *icon, *downloadedIcon, /*keep=*/false);
  Activate(showCueListBtn, true);
  stats.Show(p->CurrentUpgradeLevel());
}

void UICue::SetState(State state, bool isOpponentsCue) {
  // Starts from a blank set of actions, so nothing from the previous state stays on the card.
  HideActions();
  if (state == State::Using) ShowInUse();
  if (state == State::Use) Activate(useBtn, true);
  if (state == State::Buy) ShowBuy();
  if (state == State::target) ShowTarget(isOpponentsCue);
  if (state == State::BuyCase) Activate(buyCaseBtn, true);
  if (state == State::exclusive) {
    detailsLbl->SetText(parameters->details);
    Activate(detailsLbl, true);
  }
  // Follows the state's own action, because an available upgrade hides the case button, the target
  // button and the details. A cue in use keeps its notice and shows the upgrade beside it.
  if (!isOpponentsCue && parameters->isOpen && parameters->IsUpgradeAvailable()) ShowUpgradeOffer();
  rightSideGrid->Reposition();
  if (!isOpponentsCue && RechargesItself()) Charge();
}

void UICue::UpdateChargeUI() {
  stats.SetColor(chargedCueInfoColor);
  // Called after the colour, and redraws the charge bar, the low charge icon and the recharge
  // button from the present figures.
  ShowCharge();
}

void UICue::OnLocalize(Languege lan) {
  for (const Ref<SceneObject>& label : engLabels) label->SetActive(lan != Languege::fa);
  for (const Ref<SceneObject>& label : faLabels) label->SetActive(lan == Languege::fa);
}

void UICue::OpenCases(int count) {
  for (int index = 0; const Ref<Sprite>& piece : caseTextures) {
    // First brings back every piece that the cue's case has, with its tween rewound, so the
    // opening can be shown again from the start.
    if (index < parameters->lockCount) {
      piece->object().Get<PlayTween>()->Restart();
      Activate(piece, true);
    }
    // Then hides the first pieces, up to count. With 4 lock pieces and a count of 1, pieces 0 to 3
    // are shown and piece 0 is hidden again. The index must move on in this test, as it runs for
    // each piece.
    if (index++ < count) Deactivate(piece);
  }
}

void UICue::Select() {
  // Happens even for a card that has nothing to unfold, so any tap makes the card current without
  // putting the cue to use.
  UIManager::instance->SetCurrentCue(this, /*use=*/false);
  if (isOpponentCue || !parameters->showDetails) return;
  isOpen = !isOpen;
  detailsRoot->SetActive(isOpen);
  openIcon->SetActive(!isOpen);
  tween->Play(isOpen);
}

void UICue::Close() {
  isOpen = false;
  openIcon->SetActive(parameters->showDetails && !isOpponentCue);
  tween->PlayReverse();
}

void UICue::CloseDetails() {
  if (!parameters->showDetails) return;
  // Close plays the tween back but leaves the details active. Hiding them right after makes the
  // card fold at once.
  if (isOpen) Close();
  detailsRoot->SetActive(false);
}

bool UICue::IsLocked() const { return parameters->IsLock() && !parameters->isOpen; }

void UICue::ShowPrice() const {
  const CueParameters& cue = *parameters;
  // A price of zero and an open cue both hide the whole block, so the texts set below do not
  // matter then.
  priceRoot->SetActive(cue.price > 0 && !cue.isOpen);
  priceLbl->SetText(Utils::SimpleNumber(cue.price));
  priceIcon->SetSpriteName(IconOf(cue.priceType));
}

void UICue::ShowLevel() const {
  const CueParameters& cue = *parameters;
  const CueLevel& level = cue.CurrentUpgradeLevel();
  const bool isMax = cue.IsFullyUpgraded();
  const bool isFull = cue.IsUpgradeAvailable();
  // A cue with a single level has nothing to climb to, so it gets no level bar.
  levelupRoot->SetActive(cue.isOpen && cue.upgradeLevels.size() > 1 && !isOpponentCue);
  levelTitleLbl->SetText(
      InPlayersLanguage("Level ", "سطح ") +
      (isMax ? InPlayersLanguage("MAX", "آخر") : std::to_string(cue.currentUpgradeLevel + 1)));
  levelProgressLbl->SetText(isMax ? "1/1" : OutOf(level.upgradeHave, level.upgradeNeed));
  levelProgress->SetValue(isMax ? 1 : cue.UpgradeProgress());
  // The highest level is tested first, so it wins over a full bar of pieces.
  levelProgressStyle->SetSpriteName(isMax    ? levelProgressMax
                                    : isFull ? levelProgressFull
                                             : levelProgressNormal);
  levelupIconNormal->SetActive(!isMax && !isFull);
  levelupIconFull->SetActive(isFull);
}

void UICue::ShowCase() const {
  const CueParameters& cue = *parameters;
  lockcaseRoot->SetActive(IsLocked());
  lockProgressLbl->SetText(OutOf(cue.lockRemoved, cue.lockCount));
  lockProgress->SetValue(cue.LockProgress());

  const CueCase art = CaseOf(cue);
  for (int index = 0; index < std::ssize(caseTextures); ++index) {
    // The configuration may list fewer pictures than the card has places, and the places left over
    // get an empty name.
    caseTextures[index]->SetSpriteName(index < std::ssize(art.cases) ? art.cases[index] : "");
    // Pieces fall away from the front: with 2 removed out of 5 places, places 0 and 1 are hidden
    // and 2 to 4 still cover the cue.
    Activate(caseTextures[index], IsLocked() && index >= cue.lockRemoved);
  }
  caseBg->SetSpriteName(art.caseBg);
  Activate(caseBg, IsLocked());
}

void UICue::ShowStats() const {
  const CueParameters& cue = *parameters;
  stats.Show(cue.CurrentUpgradeLevel());
  // An opponent's cue gets the charged colour whatever its charge, as the player cannot do
  // anything about it here.
  stats.SetColor(isOpponentCue || HasCharge(cue) ? chargedCueInfoColor : DechargedCueInfoColor);
  nextStats.SetActive(!isOpponentCue && cue.IsUpgradeAvailable());
  nextStats.Show(cue.NextUpgradeLevel());
}

void UICue::ShowCharge() const {
  const CueParameters& cue = *parameters;
  const bool isFull = cue.currentCharge == cue.maxCharge;
  // The bar needs a cue that is open as well as one that uses charge, while the recharge button
  // below asks just for the latter.
  const bool isChargeable = UsesCharge(cue) && cue.isOpen;
  chargeProgressRoot->SetActive(isChargeable);
  autoCharge->SetActive(isChargeable);
  lowchargeIcon->SetActive(isChargeable && cue.currentCharge == 0 && !isOpponentCue);
  chargeProgress->SetValue(cue.ChargeFactor());
  chargeProgressLbl->SetText(OutOf(cue.currentCharge, cue.maxCharge));

  Activate(rechargeBtn, UsesCharge(cue));
  // A full cue keeps the button in view but disabled, with its caption changed to say that it is
  // charged.
  WidgetExtensions::SetActive(rechargeBtn, !isFull);
  chargePriceTitleLbl->SetText(isFull ? InPlayersLanguage("Charged", "شارژ شده")
                                      : InPlayersLanguage("Recharge", "شارژ"));
  rechargePriceLbl->SetText(Utils::SimpleNumber(cue.chargePrice()));
  rechargeIcon->SetSpriteName(cue.ChargePriceType() == CurrencyType::coin ? coinIcon : moneyIcon);
}

void UICue::ShowPerks() const {
  const CueParameters& cue = *parameters;
  freeChargeOption->SetActive(cue.isFreeCharge);
  coinBackOption->SetActive(cue.coinBack > 0);
  // The figures are percentages already: a coin back of 5 reads "5%", and an extra XP of 10 reads
  // "+10% XP".
  coinBackValueLbl->SetText(std::to_string(cue.coinBack) + "%");
  extraXpOption->SetActive(cue.exteraXp > 0);
  extraXpValueLbl->SetText("+" + std::to_string(cue.exteraXp) + "% XP");
  Activate(extraTimeLbl, cue.exteraTime > 0);
  extraTimeLbl->SetText("Extra Time per shot +" + std::to_string(cue.exteraTime) + " seconds");
}

void UICue::HideActions() const {
  Deactivate(selectBg, targetBtn, useBtn, buyBtn, buyCaseBtn, upgradeBtn, usingNotice, detailsLbl, buyLblRoot,
             buyWithMoneyLbl);
}

void UICue::ShowInUse() {
  UIManager& ui = *UIManager::instance;
  usingNotice->SetActive(true);
  selectBg->SetActive(true);
  // Clears the mark on the cue used before, which has to happen before SetCurrentCue puts this
  // card to use.
  if (ui.lastUsedCue) ui.lastUsedCue->parameters->isRechargePopupShown = false;
  ui.SetCurrentCue(this, /*use=*/true);
  Tell(ui.hud, &HUD::ActiveLowChargeIcon, parameters->IsLowCharge(), "using");
}

void UICue::ShowBuy() const {
  const CurrencyType currency = parameters->priceType;
  Activate(buyBtn, true);
  // Coin and cash prices use the block with the currency icon, and real money uses a label with
  // the store's price text. One of the two is shown, or neither for another currency.
  buyLblRoot->SetActive(currency == CurrencyType::coin || currency == CurrencyType::cash);
  Activate(buyWithMoneyLbl, currency == CurrencyType::money);
  buyWithMoneyLbl->SetText(StorePrice(parameters->price));
}

void UICue::ShowTarget(bool isOpponentsCue) const {
  // An opponent's card gets the text alone, without a button. A cue that was just won gets
  // neither, and for the rest the details appear only if there are any.
  if (isOpponentsCue) {
    detailsLbl->SetText(GetPiecesText());
    Activate(detailsLbl, true);
  } else if (!justIsOwned) {
    targetBtn->SetCaption(GetPiecesText());
    Activate(targetBtn, true);
    Activate(detailsLbl, !parameters->details.empty());
  }
}

void UICue::ShowUpgradeOffer() const {
  Activate(upgradeBtn, true);
  // Takes the place of the case and target actions that the state may have just shown, which is
  // why SetState calls this after them.
  Deactivate(buyCaseBtn, targetBtn, detailsLbl);
  // The price belongs to the current level, the one being left, not to the next.
  upgradePrizeLbl->SetText(std::to_string(parameters->CurrentUpgradeLevel().upgradePrize));
  upgradePrizeIcon->SetSpriteName(IconOf(parameters->UpgradePriceType()));
}

}  // namespace lumen
