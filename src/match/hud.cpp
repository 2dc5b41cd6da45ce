/*
 * Keeps the match overlay in line with the session, reading the room, player and table controller
 * from the global session on each call. Initial puts the widgets in their starting state and picks
 * the 8-ball or 9-ball root by mode. A recharge offer is shown with a timer, and either that timer
 * or a completed payment closes it. Ruler drags are passed on as cue rotation, and the 9-ball
 * strip is redrawn from the table's potted balls and the match's target.
 */
#include "match/hud.h"

#include <algorithm>

#include "config/config.h"
#include "economy/shop.h"
#include "match/room.h"
#include "platform/audio/audio_source.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "table/helpers/input_samplers.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_settings.h"
#include "ui/optional_parts.h"
#include "ui/player_cards.h"
#include "ui/shop/ui_outof_charge_popup.h"

namespace lumen {
namespace {

constexpr float kOfferSeconds = 3;

GameManager& Game() { return *GameManager::instance; }

std::shared_ptr<CueParameters> MyCue() { return Game().Me()->profile->data.cue; }

// Fits one-digit numbers only: 9 gives "ball_09", but 10 would give "ball_010".
std::string RackSprite(int number) { return "ball_0" + std::to_string(number); }

}  // namespace

void HUD::Initial() {
  const GameManager& game = Game();
  chatBtn->object().SetActive(!game.IsPracticeMode());
  WidgetExtensions::SetActive(chatBtn, !game.options.disableIngameChats);
  lowCharegeIcon->SetActive(false);
  // Opening the settings sets them up.
  Tell(ingameSettings.Built(), &UISettings::Initial);
  fastChargeTween->Restart();
  fastChargeTween->object().Get<AudioSource>()->Stop();

  // The 9-ball setup switches both roots itself, so the two lines below must not run after it.
  if (game.IsNineBall()) return InitialNineballMode(game.room->mode);
  nineBallRoot->SetActive(false);
  eightBallRoot->SetActive(true);
}

void HUD::ActiveLowChargeIcon(bool active, const std::string& /*from*/) { lowCharegeIcon->SetActive(active); }

void HUD::ShowFastChargePopup(int price, CurrencyType type) {
  fastChargeLbl->SetText(std::to_string(price));
  fastChargeIcon->SetSpriteName(GameManager::Config().GetCurrencyIcon(type));
  fastChargeTween->PlayForward();
  fastChargeTween->object().Get<AudioSource>()->Play();
  // A new offer restarts the countdown: shown at 0 s and again at 2 s, it closes at 5 s, not at 3
  // s.
  c_wait.Stop();
  c_wait = MonoExtentions::Wait(this, kOfferSeconds, [this] { CloseFastChargePopup(); });
}

void HUD::CloseFastChargePopup() {
  // Also reached from a payment, when the timer may still be running; left alone, it could close a
  // later offer early.
  c_wait.Stop();
  fastChargeTween->PlayReverse();
}

void HUD::FastRechargeCue() {
  const std::shared_ptr<CueParameters> cue = MyCue();
  // A second tap on the leaving offer must not pay for a cue that is full already.
  if (cue->currentCharge >= cue->maxCharge) return;
  // Holds the cue that was priced, so the recharge goes to that one even if the player's cue has
  // changed by the time this runs.
  const auto onPaid = [this, cue] {
    cue->Recharge();
    CloseFastChargePopup();
  };
  Shop::instance->Take(CurrencyType::coin, "cue_fastRecharge", cue->chargePrice(), onPaid,
                       /*callShop=*/false);
}

void HUD::ShowOutOfChargePopup() { outOfChargePopup->Show(MyCue()); }

void HUD::SetActivateRuler(bool active) {
  if (!Game().options.ruler) return ruler->SetActive(false);
  // In a game that needs a called pocket, the ruler stays hidden until one is chosen.
  const bool isVisible = active && !Game().controller->IsPocketCallMissing();
  ruler->SetActive(isVisible);
  rulerDrag->object().Get<HitArea>()->SetEnabled(isVisible);
  ruler->Get<PlayTween>()->Play(!isVisible);
}

// With the default factor, a drag of 30 units turns the cue by 0.3 degrees; the sign follows the
// drag.
void HUD::ApplyRulerDrag() { Game().controller->RotateCue(rulerModifire * rulerDrag->delta.y); }

void HUD::InitialNineballMode(const std::shared_ptr<Mode>& mode) {
  nineBallRoot->SetActive(true);
  eightBallRoot->SetActive(false);
  nineBallBetLbl->SetText(Velora::Utils::SimpleNumber(PotOf(*mode, *Game().room->Match)));
  const std::vector<Ref<Sprite>>& balls = *nineBalls;
  for (int index = 0; index < std::ssize(balls); ++index) {
    balls[index]->SetSpriteName(RackSprite(index + 1));
    (*nineBallsHighlights)[index]->SetActive(false);
  }
}

// Every entry is set afresh, because a 9 that was potted on a foul comes back to the table.
void HUD::SetNineBallsData() {
  const PlayerController& table = *Game().controller;
  const PlayerController::BallRecords potted = table.PocketBalls();
  const std::vector<Ref<Sprite>>& balls = *nineBalls;
  for (int number = 1; number <= std::ssize(balls); ++number) {
    const bool isPotted = std::ranges::count(potted, number, &BallData::ballNumber) > 0;
    // With 1 and 2 potted and 3 as the target, only ball 3 gets rings.
    const bool isTarget = !isPotted && number == Game().room->Match->nineBallTarget;
    SceneObject& onStrip = *(*nineBallsHighlights)[number - 1];
    // Looked up for potted balls too, so the table must know every number on the strip.
    SceneObject& onTable = *table.GetBallByNumber(number)->highlightNotice;
    balls[number - 1]->SetSpriteName(isPotted ? "" : RackSprite(number));
    onStrip.SetActive(isTarget);
    onTable.SetActive(isTarget);
    if (!isTarget) continue;
    // Both rings pulse in step.
    for (SceneObject* ring : {&onStrip, &onTable}) ring->Get<Tween>()->ResetToBeginning();
  }
}

}  // namespace lumen
