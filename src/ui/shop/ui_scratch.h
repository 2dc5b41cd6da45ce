#pragma once

#include <string>
#include <vector>

#include "economy/shop_item.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "ui/shop/box_view.h"

namespace lumen {

class Collider;
class Label;

// One cell of the card. Its colliders stand on its object or below it.
class UIScratchItem : public Component {
 public:
  void Init(const ShopItem& prize);
  void ActiveCollider(bool active);
  // Reports the cell to `ScratchGame::instance`, once.
  void OnVisisble();
  void Clear();

  ShopItem item;
  Ref<Label> valueLbl;
  std::vector<Ref<Collider>> col;
  Ref<SceneObject> selectedBg;  // With a play-tween.
  bool visible = false;
};

// The scratch card's page.
class UIScratch : public Component, public MinigameCounters {
 public:
  void Init(const std::string& maxWin, int scrarchCount);
  void ShowWin(const std::string& winCount);
  void ShowTryAgain();
  void Close();

  // "Scratchers: 2", in the player's language.
  void ShowScratchCount(int count);

  Ref<Label> scratchCountLbl, maxWinCountLbl, winCountLbl;
  Ref<SceneObject> startDetailsRoot, winDetailsRoot;
  Ref<SceneObject> tryAginRoot;  // With a play-tween.

 private:
  void ShowView(const Ref<SceneObject>& shown);
};

}  // namespace lumen
