#pragma once

#include "platform/core/enum_names.h"

// The enumerations of a match. `GameManager` and `Match` give them their short names.
namespace lumen {

// A seat. `player1` breaks in a fresh match.
NAMED_ENUM(TurnType, none, player1, player2);

// The foul of a shot.
NAMED_ENUM(Pitok, none, noCollide, eightPocket, cueballPoclet, badBreak, wrongCollide, noBoundCollide,
           wrongPocket, timeout, cueballAndNinePocket, ninePocket);

// How a game ended. The seat that goes with it is the winner's for `allBallsIn`, `leave` and `nineIn`, and
// the loser's otherwise.
NAMED_ENUM(EndGameCondition, allBallsIn, eightBallIn, leave, noTime, wrongPocketOnEight, rejoinLate, nineIn,
           none);

// Where the session stands on the way through a match.
NAMED_ENUM(GameState, online, offline, findingMatch, setupRoom, readyup, opponentLeft, updateRoom, gaming,
           turnChanged, endGame);

// A match's place in a tournament.
NAMED_ENUM(MatchStage, quarter, semiFinal, final);

// The progress that a match reports to the rest of its room. The first eight count the reporter's balls left.
NAMED_ENUM(MatchReport, downTo8, downTo7, downTo6, downTo5, downTo4, downTo3, downTo2, downTo1, started,
           ended, breaking, lostTurn);

// What a rematch balloon says.
NAMED_ENUM(RematchState, request, approve, denied);

}  // namespace lumen
