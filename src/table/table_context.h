/*
 * Gives short access to the running game, match, mode and interface, along with the vector
 * conversions and the calls to the other phone. CurrentMatch and CurrentMode go through Game to
 * its room, and none of the accessors tests for null, so the game manager and, for those two, the
 * room must exist first.
 */
#pragma once

// What the controller's source files need of the rest of the game. Include it only from them.

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "match/match_keys.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/rooms/view.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen::table_context {

using Keelson::KeelsonExtensions::ToKSVector;
using Keelson::KeelsonExtensions::ToKSVector2;
using Keelson::KeelsonExtensions::ToVector;

inline GameManager& Game() { return *GameManager::instance; }
inline Match& CurrentMatch() { return *Game().room->Match; }
inline const Mode& CurrentMode() { return *Game().room->mode; }
inline UIManager& Shell() { return *Game().uiManager; }

inline bool MayIPlay() { return Game().IsMyTrun() && Game().IsAllowPlaying(); }

// Sends nothing in practice.
template <class... Args>
void TellOpponent(rooms::View& view, const std::string& call, const Args&... arguments) {
  // The opponent is looked up only outside practice.
  if (!Game().IsPracticeMode()) view.Call(call, Game().Opponent()->roomPlayer, arguments...);
}

inline bool IsFinite(Vector3 vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

}  // namespace lumen::table_context
