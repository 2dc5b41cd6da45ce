#pragma once

#include <cstdint>
#include <string>

#include "match/room.h"
#include "session/game_manager.h"
#include "support/match_test.h"
#include "ui/ui_state.h"

namespace lumen::test {

inline constexpr std::int64_t kStartingCoins = 1000;
// The experience that a lost match of `kEightBall` earns.
inline constexpr int kEightBallLoseXp = 10;

// For code that runs inside a phone.
inline GameManager& Game() { return *GameManager::instance; }

// What a player has to show for the games played.
struct Standing {
  bool operator==(const Standing&) const = default;

  std::int64_t coins = kStartingCoins;
  std::int64_t score = 0;
  int xp = 0;
  int wins = 0;
  int trophies = 0;  // Wins that count towards one.
  int boxes = 0;
};

// The fixture of scenarios about whole matches. Its players earn nothing from achievements and never rank up,
// so their balances move only with fees and prizes.
class MatchScenario : public MatchTest {
 protected:
  Phone& StartPlayer(PhoneOptions options = {});
  // Taps its way from the main menu to the search for that mode.
  static void Search(Phone& phone, const std::string& mode);
  // Each searches once the one before it is in the room.
  static void SearchInTurn(const std::vector<Phone*>& phones, const std::string& mode);
  // Two new players.
  Players StartDuel(const std::string& mode = kEightBall, const PhoneOptions& options = {});

  static UIState PageOf(Phone& phone);
  // How long a dropped player keeps the seat, and may come back in, by the configuration that the phone got.
  static Seconds SeatKeptFor(Phone& phone);
  void AwaitPage(Phone& phone, UIState page, Seconds patience = 40s);
  // Kills the game and waits until it is back in the main menu.
  void LogInAgain(Phone& phone);
  static void Forfeit(Phone& phone);

  static Standing StandingOf(Phone& phone);
  static std::int64_t CoinsOf(Phone& phone) { return StandingOf(phone).coins; }
  static std::string IdOf(Phone& phone);
  // The id of whoever has won this phone's match; empty while nobody has.
  static std::string WinnerOn(Phone& phone);
};

void PrintTo(const Standing& standing, std::ostream* out);

}  // namespace lumen::test
