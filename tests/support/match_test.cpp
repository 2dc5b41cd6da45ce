/*
 * Takes one or two phones through a game on the table: into a mode, to the first turn, and on from
 * shot to shot while the tables are compared. `StartPractice` and `StartMatch` end in
 * `AwaitPractice` and `AwaitMatch`, which fill `players_`. `RunUntilTurnEnds`, and with it
 * whatever plays on, looks at that list, so one of the two must have run before.
 */
#include "support/match_test.h"

#include <algorithm>

#include "config/config.h"
#include "match/room.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

constexpr int kMostShotsInAGame = 150;
constexpr Seconds kLongestReturn = 40s;

}  // namespace

Phone& MatchTest::StartSignedIn(PhoneOptions options) {
  return StartAtMainMenu(*this, Languege::eng, std::move(options));
}

void MatchTest::EnterMode(Phone& phone, const std::string& mode) {
  phone.Run(
      [](std::string name) {
        GameManager& game = *GameManager::instance;
        const std::shared_ptr<Mode> chosen = GameManager::Config().GetModeByName(name);
        if (!chosen) throw std::invalid_argument("There is no mode called " + name);
        // Raises the coins and never lowers them: with a fee of 500, a player with 200 gets 500
        // and one with 800 keeps 800.
        if (game.profile->coin < chosen->fee) game.profile->coin = chosen->fee;
        game.SetMode(chosen);
        if (game.IsPracticeMode()) {
          game.StartPractice();
        } else {
          game.FindMatch();
        }
      },
      mode);
}

ScriptedPlayer MatchTest::StartPractice(PhoneOptions options) {
  Phone& phone = StartSignedIn(std::move(options));
  EnterMode(phone, "Practice");
  return AwaitPractice(phone);
}

MatchTest::Players MatchTest::StartMatch(const std::string& mode, PhoneOptions one, PhoneOptions other) {
  Phone& first = StartSignedIn(std::move(one));
  Phone& second = StartSignedIn(std::move(other));
  return StartMatch(first, second, mode);
}

MatchTest::Players MatchTest::StartMatch(Phone& one, Phone& other, const std::string& mode) {
  EnterMode(one, mode);
  // Two searches that start together would each open a room first.
  one.WaitUntil([] { return GameManager::instance->IsInRoom(); });
  EnterMode(other, mode);
  return AwaitMatch(one, other);
}

ScriptedPlayer MatchTest::AwaitPractice(Phone& phone) {
  // Replaces the list, so the players of an earlier game are no longer waited for.
  players_ = {ScriptedPlayer(*this, phone)};
  players_.front().WaitForTurn();
  return players_.front();
}

MatchTest::Players MatchTest::AwaitMatch(Phone& one, Phone& other) {
  players_ = {ScriptedPlayer(*this, one, &other), ScriptedPlayer(*this, other, &one)};
  // Both must stand between shots before the next line asks whose turn it is.
  RunUntil([this] { return std::ranges::all_of(players_, &ScriptedPlayer::IsBetweenShots); });
  if (!players_[0].IsMyTurn()) std::swap(players_[0], players_[1]);
  return {players_[0], players_[1]};
}

// The turn has ended when the players who are still in the game stand between shots in the same
// round. While one is in round 4 and the other in round 5 it goes on waiting.
void MatchTest::RunUntilTurnEnds(Seconds patience) {
  const auto hasTurnEnded = [this] {
    std::optional<int> round;
    for (const ScriptedPlayer& player : players_) {
      // A closed phone or a finished game holds nobody up. If no player is left to ask, the wait
      // is over at once.
      if (!player->IsRunning() || player.IsGameOver()) continue;
      // For the first player asked, `round` is empty and the comparison is with that player's own
      // round, so it cannot fail.
      if (!player.IsBetweenShots() || player.Round() != round.value_or(player.Round())) return false;
      round = player.Round();
    }
    return true;
  };
  RunUntil(hasTurnEnded, patience);
}

void MatchTest::PlayOut() {
  // The limit turns a game that never ends into a failure instead of an endless run.
  for (int shot = 0; shot < kMostShotsInAGame; ++shot) {
    RunUntilTurnEnds();
    if (players_.front().IsGameOver()) return;
    // In practice, front and back are the same player, so this holds by itself. With two, a
    // difference leaves `PlayOut`, but not the test that called it.
    ASSERT_EQ(players_.front().RawTable(), players_.back().RawTable()) << "after shot " << shot;
    (players_.front().IsMyTurn() ? players_.front() : players_.back()).PlayBestShot();
  }
  FAIL() << "The game does not end";
}

void MatchTest::AwaitReturn(const ScriptedPlayer& returning, const ScriptedPlayer& staying) {
  // A game that has just been started again has no pages yet.
  const auto isAtTheTable = [&] {
    return returning->Run(
        [] { return UIManager::instance && UIManager::instance->state == UIState::ingame; });
  };
  // `Eventually` reports a timeout instead of throwing, which lets the error name the page that
  // shows.
  if (!Eventually(isAtTheTable, kLongestReturn)) {
    throw std::runtime_error(returning->Name() + " is not back at the table but shows " +
                             EnumName(PageOf(returning.phone())));
  }
  staying->WaitUntil([] { return !GameManager::instance->room->Match->playerDisconnected; });
  RunUntilTurnEnds();
}

void MatchTest::ExpectPlayGoesOn(ScriptedPlayer one, ScriptedPlayer other) {
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_EQ(one.RawTable(), other.RawTable());
    // Exactly one of the two may have the turn. If both or neither claim it, no shot is taken.
    ASSERT_NE(one.IsMyTurn(), other.IsMyTurn());
    (one.IsMyTurn() ? one : other).PlayBestShot();
    RunUntilTurnEnds();
  }
  EXPECT_EQ(one.RawTable(), other.RawTable());
}

}  // namespace lumen::test
