#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "economy/shop_item.h"
#include "platform/core/ref.h"
#include "platform/scene/scene.h"
#include "profile/timer.h"

namespace lumen {

class Grid;
class Label;
class TweenRotation;
class UISpinItem;

// The prize wheel, reached as `GameManager::instance->spinGame`. The prize is granted and saved before the
// wheel moves, so an interruption keeps it. The component stands apart from its page, and stays active.
class SpinGame : public Component {
 public:
  enum class Type { regular, golden };

  // After each login.
  void Initial();
  // Prepares the wheel. `onSpin` gets the spins left, and `onFound` the prize once the wheel has stopped.
  void StartForResult(Type type, std::function<void(int)> onSpin,
                      std::function<void(const ShopItem&)> onFound, std::function<void()> onNoSpinLeft);
  void Setup(Type type);
  void Spin();
  // Ends a turn at once, without showing its prize.
  void AbandonTurn();
  void CollectItem(const ShopItem& item);

  int SpinCount() const;
  void AddSpin();
  void RemoveSpin();
  // The countdown to the free spin.
  void StartTimer();
  void ResumeTimer();
  void UpdateUI();

  Ref<SceneObject> spinRoot;
  Template<UISpinItem> itemPrefab;  // One slice.
  Ref<Grid> itemsGrid;
  // Turns the slices, to `SpinRotateCount` turns less one slice's angle for each place of the prize. That
  // brings the prize to the top when the slices follow one another anticlockwise.
  Ref<TweenRotation> itemsRoot;
  Ref<Label> timerLbl;
  Ref<Label> titleLbl;  // Moved about its parent's origin, to make room for the countdown.

  int SpinRotateCount = 1;
  // For each set: the lowest `winChance` that takes part, and which of those, from the rarest up, is won when
  // every roll misses.
  int reqularSelectChances = 0;
  int goldenSelectChances = 0;
  int reqularDefaultItemIndex = 0;
  int goldenDefaultItemIndex = 0;

  std::vector<ShopItem> regularItems, goldenItems;
  std::vector<ShopItem> selectedItems;  // The slices on show.
  Type selectionType = Type::regular;
  std::vector<Ref<UISpinItem>> generatedItems;
  bool spining = false;
  std::shared_ptr<Timer> timer = std::make_shared<Timer>();

 protected:
  void OnFrame() override;

 private:
  std::optional<std::size_t> DrawSlice() const;
  void TurnTo(std::size_t slice);
  void BindTimer();
  void OnTimerDone() { AddSpin(); }

  std::function<void(const ShopItem&)> onFound;
  std::function<void(int)> onSpin;
  std::function<void()> onNoSpinLeft;
};

}  // namespace lumen
