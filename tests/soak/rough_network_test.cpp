// Series of whole matches between two phones of unequal speed, over a slow network that keeps dropping them.

#include <unistd.h>

#include <fstream>

#include "match/room.h"
#include "platform/core/database.h"
#include "platform/core/json.h"
#include "platform/rooms/client.h"
#include "session/game_manager.h"
#include "soak/soak.h"
#include "support/lobby.h"
#include "support/random_tapper.h"

namespace lumen::test {
namespace {

constexpr int kMatchesPerSeries = 50;
constexpr int kMatchesThroughTunnels = 3;
constexpr int kMostShots = 200;
// By then every screen of a match has been shown, and the caches are full.
constexpr int kWarmUpMatches = 10;
constexpr double kMostGrowthInMegabytes = 4;

GameManager& Game() { return *GameManager::instance; }

struct Wallet {
  std::int64_t coin, cash;
};

Wallet WalletOf(Phone& phone) {
  const auto [coin, cash] = phone.Run([] { return std::pair(Game().profile->coin, Game().profile->cash); });
  return {coin, cash};
}

std::string WinnerOn(Phone& phone) {
  return phone.Run([] {
    const std::shared_ptr<Player> winner = Game().room->Match->GetWinner();
    return winner ? winner->profile->client_id : "";
  });
}

double ResidentMegabytes(Phone& phone) {
  return phone.Run([] {
    double pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * getpagesize() / (1 << 20);
  });
}

class RoughNetwork : public SoakTest {
 protected:
  void PlayMatch(Phone& one, Phone& other) {
    one.SetFrameRate(OneOf({30, 40, 60}));
    other.SetFrameRate(OneOf({12, 17, 24}));
    for (Phone* phone : {&one, &other}) phone->SetNetworkDelay(UpTo(0.15));
    auto [first, second] =
        StartMatch(one, other, OneOf({kEightBall, kNineBall, kNineBall, kCallEveryPocket}));
    ASSERT_NO_FATAL_FAILURE(PlayShots(first, second));

    RunUntil([&] { return !WinnerOn(one).empty() && !WinnerOn(other).empty(); });
    ASSERT_EQ(WinnerOn(one), WinnerOn(other));
    for (Phone* phone : {&one, &other}) WaitForPage(*this, *phone, UIState::gameResult);
    for (Phone* phone : {&one, &other}) RandomTapper(*this, *phone, 0).FindWayOut();
    for (Phone* phone : {&one, &other}) WaitForMainMenu(*phone);
  }

  void PlayShots(ScriptedPlayer& first, ScriptedPlayer& second) {
    const auto isDecided = [&] { return first.IsGameOver() || second.IsGameOver(); };
    for (int shot = 0; shot < kMostShots; ++shot) {
      SCOPED_TRACE(fmt::format("shot {}", shot));
      (first.IsMyTurn() ? first : second).PlayBestShot();
      ++shots;
      if (OneIn(3) && !Eventually(isDecided, UpTo(7))) {
        OneIn(2) ? Disturb(first, second) : Disturb(second, first);
      }
      RunUntilTurnEnds(25s);
      if (isDecided()) return;
      ASSERT_EQ(first.RawTable(), second.RawTable());
      ASSERT_NE(first.IsMyTurn(), second.IsMyTurn());
      ASSERT_EQ(first.LastFoul(), second.LastFoul());
    }
    FAIL() << "The game does not end";
  }

  // For less than it takes the room service to give up. Requests still pass: losing the reachability probe
  // keeps a phone offline for longer than its seat is kept.
  void FallSilent(Phone& phone) {
    phone.Run([] { rooms::Client::Main().SetConditions({.isCutOff = true}); });
    RunFor(UpTo(4));
    phone.Reconnect();
  }

  // One player drops out and comes back; now and then the other is away too.
  void Disturb(ScriptedPlayer& player, ScriptedPlayer& opponent) {
    ++drops;
    if (hasTunnels) return FallSilent(player.phone());
    if (OneIn(4)) {
      opponent->SeverRoomConnection();
      RunFor(OneIn(2) ? 0s : UpTo(4));
      if (player.IsGameOver() || opponent.IsGameOver()) return;
    }
    if (OneIn(2)) {
      player->SeverRoomConnection();
    } else {
      player->Minimize();
      RunFor(UpTo(4));
      player->Restore();
    }
    player->WaitUntil(
        [] { return Game().state == GameState::setupRoom || Game().state == GameState::endGame; });
    for (Phone* phone : {&player.phone(), &opponent.phone()}) {
      phone->WaitUntil(
          [] { return !Game().room->Match->playerDisconnected || Game().state == GameState::endGame; });
    }
  }

  // What the backend's history says that the player has gained of "coin" or "cash".
  std::int64_t GainOf(Phone& phone, const std::string& currency) {
    const std::string id = phone.Run([] { return Game().profile->client_id; });
    Database backend(ServicesFolder() / "backend.db", Database::Durability::process);
    const auto sumOf = [&](const std::string& type) {
      return backend
          .First("SELECT sum(data ->> 'count') FROM history WHERE account = ? AND type = ?", id, type)
          ->Integer(0);
    };
    return sumOf("add_" + currency) - sumOf("take_" + currency);
  }

  // The balances that the history does not explain: those of a new player.
  std::pair<std::int64_t, std::int64_t> StartingBalances(Phone& phone) {
    RunFor(1s);
    const Wallet wallet = WalletOf(phone);
    return {wallet.coin - GainOf(phone, "coin"), wallet.cash - GainOf(phone, "cash")};
  }

  Phone& StartWealthyPlayer(int seed) {
    // Should the two phones part, their logs tell where.
    Phone& phone = StartSignedIn({.seed = seed, .keepsWholeLog = true});
    phone.Run([] {
      Game().profile->AddCoin(100'000'000, "test");
      Game().Save("test");
    });
    return phone;
  }

  // The room connection falls silent instead of breaking.
  bool hasTunnels = false;
  int shots = 0;
  int drops = 0;
};

TEST_P(RoughNetwork, BothPhonesKeepTheSameGameAndTheirBooks) {
  AllowPhoneError("API : Post");
  Phone& one = StartWealthyPlayer(2 * GetParam());
  Phone& other = StartWealthyPlayer(2 * GetParam() + 1);
  const auto start = StartingBalances(one);
  std::optional<double> warmMegabytes;

  for (int match = 1; match <= Scaled(kMatchesPerSeries); ++match) {
    SCOPED_TRACE(fmt::format("match {}", match));
    ASSERT_NO_FATAL_FAILURE(PlayMatch(one, other));
    ASSERT_EQ(StartingBalances(one), start);
    ASSERT_EQ(StartingBalances(other), start);
    const double megabytes = std::max(ResidentMegabytes(one), ResidentMegabytes(other));
    if (match == kWarmUpMatches) warmMegabytes = megabytes;
    ASSERT_LT(megabytes, warmMegabytes.value_or(megabytes) + kMostGrowthInMegabytes);
    fmt::print("{} matches, {} shots, {} drops, {:.1f} MB resident\n", match, shots, drops, megabytes);
    std::fflush(stdout);
  }
}

TEST_P(RoughNetwork, BothPhonesKeepTheSameGameThroughTunnels) {
  AllowPhoneError("API : Post");
  hasTunnels = true;
  Phone& one = StartWealthyPlayer(2 * GetParam());
  Phone& other = StartWealthyPlayer(2 * GetParam() + 1);
  for (int match = 1; match <= Scaled(kMatchesThroughTunnels); ++match) {
    SCOPED_TRACE(fmt::format("match {}", match));
    ASSERT_NO_FATAL_FAILURE(PlayMatch(one, other));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoughNetwork, testing::Range(0, 4));

}  // namespace
}  // namespace lumen::test
