/*
 * Runs the prize wheel and the countdown to a free spin. Spin draws the slice, takes the spin,
 * grants and saves the prize, and only then turns the wheel, so the animation decides nothing and
 * an interrupted turn loses no prize. spining guards the round: while it is true StartForResult
 * and Spin return at once, and it falls when the turn finishes or AbandonTurn ends it. The timer
 * starts when the balance reaches zero, with its handlers bound beforehand.
 */
#include "economy/spin_game.h"

#include "config/config.h"
#include "device/audio_manager.h"
#include "economy/boxes_manager.h"
#include "economy/prize_draws.h"
#include "economy/shop.h"
#include "economy/timer_notice.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_spin.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr const char* kTimerName = "spin_timer";
constexpr int kFullTurn = 360;
constexpr float kTitleLift = 26;
constexpr TimerNotice kFreeSpinNotice{.titleEn = "Free Spin game reward!",
                                      .messageEn = "Spin and win! try your luck today",
                                      .titleFa = "گردونه جایزه!",
                                      .messageFa = "گردونه جایزه رو بچرخونه و برنده شو!"};

Ref<UISpin> Page() { return UIManager::instance->spinGame; }

void GrantBox(BoxType type) {
  const std::string name = "Spin " + StringExtentions::ToUpperFirst(EnumName(type)) + " Box";
  const auto box = Shop::instance->BoxesManager->CreateBox(type, name, ReceiveType::spin, false);
  if (Page()) Page()->rewardBoxItem = box ? name : "";
  Shop::instance->GiveBox(box, "spin_win", false);
}

void Grant(const ShopItem& prize) {
  Log::Info(StringExtentions::Yellow("Spin: selected item is: ") + prize.name.value_or(""));
  if (prize.type == Itemtype::coin || prize.type == Itemtype::cash) Shop::instance->Give(prize, "spin_win");
  if (prize.type == Itemtype::box) GrantBox(prize.boxType);
  GameManager::instance->Save("spin_win");
}

}  // namespace

void SpinGame::Initial() {
  regularItems = GameManager::Config().spinRegularItems;
  goldenItems = GameManager::Config().spinGoldenItems;
  ResetTimer(timer);
  ResumeTimer();
  UpdateUI();
}

int SpinGame::SpinCount() const { return SignedInProfile().data.spinCount; }

void SpinGame::ResumeTimer() {
  // A stored countdown is taken up again. With none stored, a new one starts only when no spins
  // are left, so a player who still has spins gets no new countdown.
  if (const auto stored = SignedInProfile().data.FindTimer(kTimerName)) {
    timer = stored;
    BindTimer();
    timer->Resume();
  } else if (SpinCount() == 0) {
    StartTimer();
  }
}

void SpinGame::StartTimer() {
  kFreeSpinNotice.CopyTo(*timer);
  BindTimer();
  timer->Start(kTimerName, GameManager::Config().spinDaily, true);
  UpdateUI();
}

void SpinGame::BindTimer() {
  timer->onTick = WhileAlive(this, [this] { UpdateUI(); });
  timer->onDone = WhileAlive(this, [this] { OnTimerDone(); });
}

void SpinGame::AddSpin() {
  Shop::instance->Give({.type = Itemtype::spin, .count = 1}, "spin_timer_done");
  UpdateUI();
}

void SpinGame::RemoveSpin() {
  SignedInProfile().TakeSpin(1, "spin_done");
  GameManager::instance->Save("RemoveSpin");
  UpdateUI();
}

// The page, once it is built, asks for this itself.
void SpinGame::UpdateUI() {
  if (!UIManager::instance->spinGame.Built()) return;
  const bool isWaiting = SpinCount() <= 0;
  timerLbl->object().SetActive(isWaiting && timer->remain > 0);
  timerLbl->SetText(CountdownText(*timer));
  titleLbl->transform().SetLocalPosition({0, isWaiting ? kTitleLift : 0, 0});
  Page()->Initial();
}

void SpinGame::StartForResult(Type type, std::function<void(int)> onSpin,
                              std::function<void(const ShopItem&)> onFound,
                              std::function<void()> onNoSpinLeft) {
  // Refused whole while the wheel turns: the new callbacks are not stored, so the running round
  // still reports to its own.
  if (spining) return;
  spinRoot->SetActive(true);
  this->onSpin = std::move(onSpin);
  this->onFound = std::move(onFound);
  this->onNoSpinLeft = std::move(onNoSpinLeft);
  Tell(Page(), &UISpin::TurnOffLights);
  if (Page()) Page()->rewardBoxItem.clear();
  Setup(type);
}

void SpinGame::Setup(Type type) {
  selectionType = type;
  selectedItems = type == Type::golden ? goldenItems : regularItems;
  // Wheel items are added as needed and kept for reuse. After a golden wheel of 10, a regular one
  // of 8 fills eight of them and hides two.
  while (generatedItems.size() < selectedItems.size()) {
    generatedItems.push_back(Instantiate(itemPrefab, itemsGrid->object()));
  }
  for (std::size_t i = 0; i < generatedItems.size(); ++i) {
    const bool isUsed = i < selectedItems.size();
    if (isUsed) generatedItems[i]->Init(selectedItems[i]);
    generatedItems[i]->object().SetActive(isUsed);
  }
  itemsGrid->Reposition();
}

void SpinGame::Spin() {
  // A box that is being saved needs the unboxing page next, which a turning wheel would refuse.
  if (spining || Shop::instance->BoxesManager->unboxingInProgress) return;
  if (SpinCount() <= 0) {
    // Called through a copy, because the callback may call StartForResult and replace onNoSpinLeft
    // while it runs.
    if (const auto callback = onNoSpinLeft) callback();
    return;
  }
  const std::optional<std::size_t> slice = DrawSlice();
  if (!slice) return Log::Warning("Spin: no slice can be won");

  spining = true;
  // The balance drops before onSpin, so the callback gets what is left: with 1 spin it gets 0, and
  // the timer then starts.
  RemoveSpin();
  if (onSpin) onSpin(SpinCount());
  AudioManager::instance->PlaySpinGameRotating();
  if (SpinCount() == 0) StartTimer();

  Grant(selectedItems[*slice]);
  Tell(Page(), &UISpin::PlayLights);
  TurnTo(*slice);
}

std::optional<std::size_t> SpinGame::DrawSlice() const {
  // The chances belong to the wheel that Setup laid out, so selectionType and selectedItems must
  // change together.
  return selectionType == Type::golden
             ? DrawWheelSlice(selectedItems, goldenSelectChances, goldenDefaultItemIndex)
             : DrawWheelSlice(selectedItems, reqularSelectChances, reqularDefaultItemIndex);
}

void SpinGame::TurnTo(std::size_t slice) {
  // Eight prizes make 45 degrees a slice, so slice 2 stops 90 degrees short of the full turns. A
  // drawn slice implies at least one prize, which keeps the divisor above zero.
  const int step = kFullTurn / static_cast<int>(selectedItems.size());
  itemsRoot->to = {0, 0, static_cast<float>(SpinRotateCount * kFullTurn - step * static_cast<int>(slice))};
  itemsRoot->ResetToBeginning();
  itemsRoot->PlayForward();
  itemsRoot->onFinished.Set(WhileAlive(this, [this, prize = selectedItems[slice]] {
    Tell(Page(), &UISpin::WinkLights);
    AudioManager::instance->PlaySpinGameWinnig();
    // Cleared before CollectItem, or a callback that opens the next round would be refused.
    spining = false;
    CollectItem(prize);
  }));
}

void SpinGame::OnFrame() {
  if (spining && !itemsRoot->IsLive()) AbandonTurn();
}

// Going offline hides the wheel. It would never stop then, and no page can be opened while it turns.
void SpinGame::AbandonTurn() {
  if (!std::exchange(spining, false) || !itemsRoot) return;
  // The finish handler goes first, so JumpToEnd cannot set off CollectItem. The wheel just comes
  // to rest at its target, and onFound is not called for this round.
  itemsRoot->onFinished.Clear();
  itemsRoot->SetEnabled(false);
  itemsRoot->JumpToEnd();
}

void SpinGame::CollectItem(const ShopItem& item) {
  // Copied for the same reason as onNoSpinLeft: onFound may open a round that replaces it.
  if (const auto callback = onFound) callback(item);
}

}  // namespace lumen
