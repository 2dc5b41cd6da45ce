/*
 * Holds one cell's prize and reports the cell to the scratch game when it is uncovered.
 */
#include "economy/scratch_game.h"
#include "platform/physics/collider.h"
#include "platform/widgets/label.h"
#include "ui/shop/ui_scratch.h"

namespace lumen {

void UIScratchItem::Init(const ShopItem& prize) {
  item = prize;
  valueLbl->SetText(item.name.value_or(""));
}

void UIScratchItem::ActiveCollider(bool active) {
  for (const auto& collider : col) collider->SetEnabled(active);
}

void UIScratchItem::OnVisisble() {
  // exchange returns the old flag, so only the first call reports.
  if (!std::exchange(visible, true)) ScratchGame::instance->Revealed(this);
}

void UIScratchItem::Clear() {
  // Lets the cell report again; Init leaves the flag alone.
  visible = false;
  selectedBg->SetActive(false);
}

}  // namespace lumen
