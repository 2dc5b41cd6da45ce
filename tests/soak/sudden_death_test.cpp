// A phone or the services die at a random moment of a purchase or a match, a hundred times in all.

#include "config/config.h"
#include "economy/achievement.h"
#include "match/room.h"
#include "platform/core/database.h"
#include "session/game_manager.h"
#include "soak/soak.h"
#include "support/lobby.h"
#include "support/random_tapper.h"

namespace lumen::test {
namespace {

// Counted per test and seed before scaling: 5 deaths in each of two tests over ten seeds make the
// hundred.
constexpr int kDeathsPerRun = 5;
// The winner of a match ends 50 coins up (100 - 50) and the loser 50 down.
constexpr int kFee = 50;
constexpr int kPrize = 100;

Profile& Me() { return *GameManager::instance->profile; }

// So that balances move only with prices, fees and prizes.
void RemoveBonuses() {
  Config& config = GameManager::Config();
  for (const auto& achievement : config.achievements) achievement->prizes.clear();
  for (XP& level : config.xpLevels) level.xp = 100'000;
  config.rematchExtraFee = 0;
}

struct Holdings {
  // Compares all five numbers, so a purchase that took the cash but lost the cue equals neither
  // the state before nor the one after.
  bool operator==(const Holdings&) const = default;

  // `OnPhone` and `OnBackend` fill these by position, so a change of order here has to be made in
  // the tuple and in the SELECT too.
  std::int64_t coins, cash, cues, wins, games;
};

void PrintTo(const Holdings& holdings, std::ostream* out) {
  *out << fmt::format("{} coins, {} cash, {} cues, {} wins in {} games", holdings.coins, holdings.cash,
                      holdings.cues, holdings.wins, holdings.games);
}

class SuddenDeath : public SoakTest {
 protected:
  void SetUp() override { AllowPhoneError("API : Post"); }

  Phone& StartPlayer() {
    Phone& phone = StartSignedIn({.prepare = RemoveBonuses, .frameRate = 30, .keepsWholeLog = true});
    // The wallet is saved and given a second to arrive, so that the first death cannot take the
    // starting balance with it.
    SetWallet(phone, 100'000'000, 100'000);
    phone.Run([] { GameManager::instance->Save("test"); });
    RunFor(1s);
    return phone;
  }

  static Holdings OnPhone(Phone& phone) {
    return std::make_from_tuple<Holdings>(phone.Run([] {
      const Data& data = Me().data;
      return std::tuple<long, long, long, long, long>(Me().coin, Me().cash, std::ssize(data.cues),
                                                      data.gamesWon, data.totalGamePlayed);
    }));
  }

  Holdings OnBackend(Phone& phone) {
    // Reads the database file itself, so the answer is what has been stored and not what a service
    // would say. The phone must be running, because it is asked for its account id.
    Database backend(ServicesFolder() / "backend.db", Database::Durability::process);
    const auto row = backend.First(
        "SELECT profile ->> 'coin', profile ->> 'cash', json_array_length(profile, '$.cues'), "
        "profile ->> 'gamesWon', profile ->> 'totalGamePlayed' FROM accounts WHERE id = ?",
        phone.Run([] { return Me().client_id; }));
    return {row->Integer(0), row->Integer(1), row->Integer(2), row->Integer(3), row->Integer(4)};
  }

  // Leaves everything running again.
  void KillPhoneOrServices(Phone& phone) {
    // One death in three hits the services. In half of those the phone restarts while they are
    // still down, and so has to start without them.
    if (OneIn(3)) {
      StopServices();
      RunFor(UpTo(3));
      if (OneIn(2)) phone.Restart();
      RunFor(UpTo(3));
      StartServices();
    } else {
      phone.Kill();
      RunFor(UpTo(3));
      phone.Launch();
    }
  }

  // Goes home and logs in twice: whatever a login finishes, the next must not do again.
  Holdings Recover(Phone& phone) {
    // The second login must change nothing, and the backend must agree with the phone. Either
    // check alone would miss a prize that is paid out again at each start, or one that only the
    // phone knows of.
    RandomTapper(*this, phone, 0).FindWayOut();
    const Holdings recovered = LogInAgain(phone);
    EXPECT_EQ(LogInAgain(phone), recovered);
    EXPECT_EQ(OnBackend(phone), recovered);
    return recovered;
  }

  Holdings LogInAgain(Phone& phone) {
    phone.Restart();
    WaitForMainMenu(phone);
    // The menu may show before the login's last requests are through, so the balances are read a
    // little later.
    RunFor(2s);
    return OnPhone(phone);
  }
};

TEST_P(SuddenDeath, APurchaseIsWholeOrAbsent) {
  Phone& phone = StartPlayer();
  for (int death = 0; death < Scaled(kDeathsPerRun); ++death) {
    SCOPED_TRACE(fmt::format("death {}", death));
    const Holdings before = OnPhone(phone);
    phone.SetNetworkDelay(UpTo(0.2));
    for (const char* control : {"Entries/Shop", "MainSection/Cues", "Tabs/Standard"}) phone.Tap(control);
    phone.Press(phone.Locate("CueCard/Buy"));
    // By hand, because `Release` would run on past the first steps of the save.
    phone.Run([] { Input::FeedPointerButton(false); });
    // Waits for the phone's own holdings to change, which may come before the backend hears of it.
    // That gap is where the death is meant to fall.
    RunUntil([&] { return OnPhone(phone) != before; }, 1s);
    const Holdings bought = OnPhone(phone);
    ASSERT_EQ(bought.cues, before.cues + 1);

    // Draws a limit first and then a moment below it, which favours early deaths: about 44% fall
    // within the first 0.05 s (1/3 + 1/3 * 0.25 + 1/3 * 0.0625).
    RunFor(UpTo(OneOf({0.05, 0.2, 0.8})));
    // Has to be asked before the death. Once the backend has the purchase, or the phone reports a
    // save in progress, losing it is no longer allowed.
    const bool isStored =
        OnBackend(phone) == bought || phone.Run([] { return GameManager::SaveInProgress(); });
    KillPhoneOrServices(phone);
    // When `isStored` holds, both choices are `bought`. Otherwise the old holdings will do as
    // well, but never a mixture of the two.
    EXPECT_THAT(Recover(phone), testing::AnyOf(bought, isStored ? bought : before));
  }
}

TEST_P(SuddenDeath, AMatchIsChargedAndPaidAtMostOnce) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  for (int death = 0; death < Scaled(kDeathsPerRun); ++death) {
    SCOPED_TRACE(fmt::format("death {}", death));
    const Holdings before[] = {OnPhone(one), OnPhone(other)};
    Phone* const phones[] = {&one, &other};
    for (Phone* phone : phones) phone->SetNetworkDelay(UpTo(0.2));
    auto [first, second] = StartMatch(one, other, kNineBall);
    // In a quarter of the rounds only the break is played, so the death meets a match without a
    // winner; in the others it falls around the payout.
    if (OneIn(4)) {
      first.Break();
    } else {
      first.Win();
    }
    RunFor(UpTo(3.5));
    // What the backend has recorded by now is the least that must remain after recovery.
    const Holdings confirmed[] = {OnBackend(one), OnBackend(other)};
    // Two times in three it is the phone of the player who has just broken or won.
    KillPhoneOrServices(OneIn(3) ? second.phone() : first.phone());
    FastForward(30s);

    int wins = 0;
    for (const int seat : {0, 1}) {
      const Holdings after = Recover(*phones[seat]);
      const std::int64_t won = after.wins - before[seat].wins;
      EXPECT_GE(after.wins, confirmed[seat].wins);
      EXPECT_GE(after.games, confirmed[seat].games);
      EXPECT_LE(after.games, before[seat].games + 1);
      // The fee is due even if the match was cut short. From 100,000,000 coins, a first match
      // leaves 100,000,050 with a win and 99,999,950 without.
      EXPECT_EQ(after.coins, before[seat].coins - kFee + won * kPrize);
      wins += static_cast<int>(won);
    }
    // Zero is allowed, since a match that was cut off may have no winner, but two winners would
    // mean that the prize was paid twice.
    EXPECT_LE(wins, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SuddenDeath, testing::Range(0, 10));

}  // namespace
}  // namespace lumen::test
