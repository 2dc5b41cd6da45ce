#pragma once

#include "scenes/game_scene.h"

namespace lumen {

// All that lies over the table. Its root carries the HUD, so panels that belong to a match can be built in
// `*scene.ui.hud`. The root, the HUD and the place of the shot controls, which are built with the table, are
// made at once, and returned; what the page shows and its quick chat, when the page is first shown or the
// main menu has rested.
Widget& BuildMatchPage(const GameScene& scene);
// The two players' cards: during the search, before the match, and with its result. The page's root is made
// at once; the rest when the page is first shown or the main menu has rested.
void BuildVersusPage(const GameScene& scene);
// The room that fills, and the bracket.
void BuildTournamentPage(const GameScene& scene);

}  // namespace lumen
