#pragma once

#include "scenes/game_scene.h"

namespace lumen {

struct TableScene;

// All that lies over the table. Its root carries the HUD, so panels that belong to a match can be built in
// `*scene.ui.hud`.
void BuildMatchPage(const GameScene& scene, const TableScene& table);
// The two players' cards: during the search, before the match, and with its result.
void BuildVersusPage(const GameScene& scene);
// The room that fills, and the bracket.
void BuildTournamentPage(const GameScene& scene);

}  // namespace lumen
