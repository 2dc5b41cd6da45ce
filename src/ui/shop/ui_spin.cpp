/*
 * Runs the prize wheel's page and the panel that presents a prize. ShowReward copies the prize,
 * dresses the panel for currency or for a box, and points the button at CollectReward, which
 * either plays an effect and hides the panel after a pause, or hides it at once and opens the box.
 * The fields rewardItem, rewardBoxItem and isCollecting carry the state from one step to the next.
 * The code here reads rewardBoxItem but does not set it, so it has to be filled in before a box is
 * collected.
 */
#include "ui/shop/ui_spin.h"

#include "config/config.h"
#include "device/audio_manager.h"
#include "economy/boxes_manager.h"
#include "economy/spin_game.h"
#include "platform/render/particles.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kCelebrationSeconds = 2;

// A template because the two lists hold different tween types. Rewinding as well as disabling
// keeps a light from freezing halfway through its fade.
template <class Light>
void SwitchOff(const std::vector<Ref<Light>>& lights) {
  for (const Ref<Light>& light : lights) {
    light->SetEnabled(false);
    light->ResetToBeginning();
  }
}

}  // namespace

void UISpinItem::Init(const ShopItem& prize) {
  item = prize;
  itemNameLbl->SetText(item.name.value_or(""));
  itemBg->color = item.color;
  icon->SetSpriteName(item.icon.value_or(""));
}

void UISpin::Show() { UIManager::instance->Switch(UIState::spin); }

void UISpin::Close() {
  if (!GameManager::instance->spinGame->spining) UIManager::instance->Switch(UIState::mainmenu);
}

// Unlike Close, this does not ask whether the wheel turns: it gives up the turn and hides the page
// itself, without a Switch to another state.
void UISpin::ForceClose() {
  GameManager::instance->spinGame->AbandonTurn();
  object().SetActive(false);
}

// A prize that was left on show must not greet the next visit.
void UISpin::OnDisable() { Deactivate(rewardPanel); }

void UISpin::ShowSpinCount(int count) {
  spinCountLbl->SetText(SpeaksPersian() ? std::to_string(count) + " چرخش"
                                        : "Spins: " + std::to_string(count));
}

void UISpin::Initial() {
  ShowSpinCount(GameManager::instance->spinGame->SpinCount());
  ShowMinigameCounts();
}

void UISpin::ShowReward(const ShopItem& item) {
  // A celebration of the previous prize may still be waiting to hide the panel, which would take
  // the new prize away with it.
  StopAllRoutines();
  rewardItem = item;
  isCollecting = false;
  const bool isCurrency = item.type == Itemtype::coin || item.type == Itemtype::cash;
  const bool isBox = item.type == Itemtype::box;
  coinAndCashRewardRoot->SetActive(isCurrency);
  boxRewardRoot->SetActive(isBox);
  if (isCurrency) ShowCurrencyReward();
  if (isBox) {
    boxRewardIcon->SetSpriteName(BoxDefinition(item.name, item.boxType).icon);
    boxRewardCount->SetText(std::to_string(item.count));
  }
  collectBtn->SetCaption(isBox ? InPlayersLanguage("Open", "باز کن")
                               : InPlayersLanguage("Collect", "دریافت"));
  collectBtn->onClick.Set([this] { CollectReward(); });
  // Rewound before the panel is activated, so that it does not appear for a moment in the pose the
  // last prize left.
  rewardPanelTween->Restart();
  rewardPanel->SetActive(true);
  rewardPanelTween->PlayForward();
}

void UISpin::ShowCurrencyReward() {
  const Config& config = GameManager::Config();
  rewardCountLbl->SetText(std::to_string(rewardItem.count));
  vipValueLbl->SetText(std::to_string(GameManager::instance->profile->data.vip));
  finalCountLbl->SetText(std::to_string(rewardItem.FinalCount()));
  rewardIcon->SetSpriteName(rewardItem.type == Itemtype::coin ? config.coinMediumPackIcon
                                                              : config.cashLargPackIcon);
}

void UISpin::CollectReward() {
  // The exchange sets the flag and returns its old value, so a second tap on the button ends here.
  // ShowReward clears it for the next prize.
  if (std::exchange(isCollecting, true)) return;
  TurnOffLights();
  rewardPanelTween->PlayReverse();
  if (rewardItem.type == Itemtype::cash) {
    AudioManager::instance->CollectingCash();
    Celebrate(*cashParticle);
  } else if (rewardItem.type == Itemtype::coin) {
    AudioManager::instance->CollectingCoin();
    Celebrate(*coinParticle);
  } else if (!rewardBoxItem.empty()) {
    // A box gets no celebration, so the panel goes at once instead of after kCelebrationSeconds.
    Deactivate(rewardPanel);
    PlayerBoxes().Open(rewardBoxItem);
  }
}

void UISpin::Celebrate(Particles& effect) {
  effect.Play();
  MonoExtentions::Wait(this, kCelebrationSeconds, [this] { Deactivate(rewardPanel); });
}

void UISpin::TurnOffLights() {
  SwitchOff(lights);
  SwitchOff(winkLights);
}

void UISpin::PlayLights() {
  TurnOffLights();
  // The check matters because front() on an empty vector is undefined.
  if (!lights.empty()) lights.front()->PlayForward();
}

void UISpin::WinkLights() {
  TurnOffLights();
  // Unlike the chain in PlayLights, these are all started together.
  for (const auto& light : winkLights) light->PlayForward();
}

}  // namespace lumen
