#pragma once

#include <string>
#include <utility>

#include "support/play_test.h"
#include "support/scripted_player.h"

namespace lumen::test {

// Modes of the catalogue, by name.
inline const std::string kEightBall = "Harbour Club";
inline const std::string kNineBall = "Nine Corner";
inline const std::string kCallEveryPocket = "Ruby Palace";

// The fixture of scenarios that are played on the table.
//
//   TEST_F(Rejoin, ReplaysTheShotInFlight) {
//     auto [first, second] = StartMatch(kEightBall);
//     first.Break();
//     second->CutOff(3s);
//     RunUntilTurnEnds();
//     EXPECT_EQ(first.RawTable(), second.RawTable());
//   }
class MatchTest : public PlayTest {
 protected:
  using Players = std::pair<ScriptedPlayer, ScriptedPlayer>;

  // A new player who has accepted the terms and stands in the main menu.
  Phone& StartSignedIn(PhoneOptions options = {});
  // Does what a tap on the mode's card does, after topping the player's coins up to its fee.
  static void EnterMode(Phone& phone, const std::string& mode);

  // These return when the first turn has begun. The first of two players is the one who breaks.
  ScriptedPlayer StartPractice(PhoneOptions options = {});
  Players StartMatch(const std::string& mode = kEightBall, PhoneOptions one = {}, PhoneOptions other = {});
  Players StartMatch(Phone& one, Phone& other, const std::string& mode = kEightBall);
  // For a game that the test has set going itself: by taps, as a rematch, or in a tournament.
  ScriptedPlayer AwaitPractice(Phone& phone);
  Players AwaitMatch(Phone& one, Phone& other);

  // Until the next turn has begun or the game is over, on the running phones of the game awaited last.
  void RunUntilTurnEnds(Seconds patience = 60s);
  // Those players take their best shots until the game is over, and the tables are compared after each.
  void PlayOut();
  // Until the player who dropped out is back at the table, the other sees it, and the turn under way has
  // ended.
  void AwaitReturn(const ScriptedPlayer& returning, const ScriptedPlayer& staying);
  // Each player gets a real shot, after which the tables must still be the same.
  void ExpectPlayGoesOn(ScriptedPlayer one, ScriptedPlayer other);

 private:
  std::vector<ScriptedPlayer> players_;
};

}  // namespace lumen::test
