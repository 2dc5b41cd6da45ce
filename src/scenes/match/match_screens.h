#pragma once

#include "scenes/game_scene.h"

namespace lumen {

// All that lies over the table. Its root carries the HUD, so panels that belong to a match can be built in
// `*scene.ui.hud`. Returns the place of the shot controls, which are built with the table.
Widget& BuildMatchPage(const GameScene& scene);
// The two players' cards: during the search, before the match, and with its result.
void BuildVersusPage(const GameScene& scene);
// The room that fills, and the bracket.
void BuildTournamentPage(const GameScene& scene);

}  // namespace lumen
