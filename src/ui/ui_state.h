#pragma once

#include "platform/core/enum_names.h"

namespace lumen {

// The pages of the game.
NAMED_ENUM(UIState, mainmenu, ingame, gameResult, searchForGame, gameModeSelection, social, tournoment,
           tourChart, tourResult, spin, scratch, shop, boxes, openBox, submenu, startup, mode_1v1,
           mode_tournoment, mode_noguidline, mode_9ball, club, leaderboard, setting, hall);

// The named jumps of `UIManager::GoTo`. Some share a page's name, but not its number.
NAMED_ENUM(Shortcut, none, mainmenu, ingame, gameResult, searchForGame, gameModeSelection, social, cues, cash,
           coin, supriseBoxex, shop, oneVOneMods, bet50, bet100, bet500, bet2500, bet10000, bet50000,
           bet100000, bet_vip_100000, bet250000, bet500000, bet1000000, bet2500000, bet4000000, bet5000000,
           bet10000000, bet15000000, bet25000000, bet_vip_150000000, allin, noguiline, callPocket, club,
           avatars, tournaments, eightModes, nineModes);

}  // namespace lumen
