#pragma once

#include "scenes/game_scene.h"

namespace lumen {

// The main menu's bar of boxes, and the popups that a locked box leads to.
void BuildBoxSlots(const GameScene& scene);
// The page of boxes for sale, with the popups for packs and for a box's contents. These lie over the shop's.
void BuildBoxesPage(const GameScene& scene);
void BuildUnboxingPage(const GameScene& scene);
// The daily gifts and missions, and the popup for rewards from the backend.
void BuildFreeRewards(const GameScene& scene);
void BuildWheelPage(const GameScene& scene);
void BuildScratchPage(const GameScene& scene);

}  // namespace lumen
