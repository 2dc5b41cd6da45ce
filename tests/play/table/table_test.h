/*
 * Shorthands for table tests: two reach the singletons of the phone they run in, while the rest
 * take a player from outside and measure the cue or the balls.
 */
#pragma once

#include "fixedpoint/components/ks_transform2d.h"
#include "match/room.h"
#include "session/game_manager.h"
#include "support/match_test.h"
#include "table/player_controller.h"

namespace lumen::test {

// For code that runs inside a phone.
inline GameManager& Game() { return *GameManager::instance; }
inline PlayerController& Table() { return *Game().controller; }

inline float CueAngle(const ScriptedPlayer& player) {
  return player->Run([] { return Table().cue->rotation().AsFloat(); });
}

inline Vector2 CueBall(const ScriptedPlayer& player) { return player.BallsOnTable().at(0); }

inline float GapToNearestBall(const ScriptedPlayer& player, int ball) {
  const ScriptedPlayer::Layout table = player.BallsOnTable();
  // Also the answer when no other ball is on the table.
  float nearest = 100;
  for (const auto& [number, position] : table) {
    if (number != ball) nearest = std::min(nearest, Distance(position, table.at(ball)));
  }
  return nearest;
}

}  // namespace lumen::test
