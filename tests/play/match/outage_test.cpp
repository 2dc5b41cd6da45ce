#include <array>
#include <functional>
#include <random>

#include "platform/rooms/client.h"
#include "play/match/match_scenario.h"
#include "services/network_listener.h"
#include "services/services.h"
#include "support/line_proxy.h"

namespace lumen::test {
namespace {

constexpr char kOpponentGone[] = "your opponent disconnect the game";
// What the game logs as it comes back: it asks the backend whether the line is back, finds that it is, checks
// the configuration again, or hears the answer to a request that a real line held through the outage.
constexpr Seconds kMostBeforeComingBack = 2s;
const std::vector<std::string> kComingBack{"Trying to come back to the match",
                                           "The backend answers again: coming back to the match",
                                           "Check Application Config", "Get Application Config"};

struct Outage {
  Seconds length;
  bool isMidShot;  // The line goes as the slider is let go, so the shot goes into the outage.
};

void PrintTo(const Outage& outage, std::ostream* out) {
  *out << outage.length.count() << " s " << (outage.isMidShot ? "mid-shot" : "mid-aim");
}

// Shorter than the seat, which is kept for 30 s, in mid-aim and mid-shot.
const std::vector<Outage> kOutages{{2s, false}, {8s, false}, {20s, false}, {24s, false}, {28s, false},
                                   {2s, true},  {8s, true},  {20s, true},  {24s, true},  {28s, true}};

std::string Describe(const testing::TestParamInfo<Outage>& info) {
  return fmt::format("{}s{}", static_cast<int>(info.param.length.count()),
                     info.param.isMidShot ? "MidShot" : "MidAim");
}

// One player's line freezes, as on a real network: nothing passes and nothing is refused, and what the room
// service was sent comes through once it is back.
class LineTest : public MatchScenario {
 protected:
  void SetUp() override { AllowPhoneError("API : Post"); }

  static bool IsOnline(Phone& phone) {
    return phone.Run([] { return Game().isOnline && rooms::Client::Main().IsConnectedAndReady(); });
  }

  static float TurnTimeOn(Phone& phone) {
    return phone.Run([] { return Game().room->Match->turnTime.AsFloat(); });
  }

  // The shooter's line goes in mid-aim, or as the slider is let go so that the shot goes into the outage, and
  // comes back after it. An outage shorter than the seat ends back in the match with nobody the winner, the
  // shot played, no time given back, and the tables equal after the next shots.
  void PlayThroughOutage(Outage outage, ScriptedPlayer& shooter, ScriptedPlayer& watcher,
                         const std::function<void()>& cut, const std::function<void()>& restore,
                         Seconds onlinePatience) {
    RunFor(3s);
    if (outage.isMidShot) shooter.PullBack(ScriptedPlayer::kFullPower);
    cut();
    if (outage.isMidShot) shooter->Release();
    RunFor(outage.length);
    // The clock stopped when the game noticed the outage; what it had counted till then is spent.
    const float turnTimeLeft = TurnTimeOn(shooter.phone());
    const bool wasDropped = PageOf(shooter.phone()) != UIState::ingame;
    const Seconds lineBackAt = Elapsed();
    restore();

    if (wasDropped) {
      ASSERT_NO_FATAL_FAILURE(ExpectComingBack(shooter.phone(), lineBackAt, onlinePatience));
    }
    AwaitReturn(shooter, watcher);
    EXPECT_FALSE(watcher->Sees(kOpponentGone));
    EXPECT_EQ(WinnerOn(watcher.phone()), "");
    if (outage.isMidShot) {
      EXPECT_EQ(shooter.Round(), 2) << "the shot that the opponent never got is played, not taken back";
    } else {
      EXPECT_LE(TurnTimeOn(shooter.phone()), turnTimeLeft + 0.1f) << "no time spent is given back";
    }
    ExpectPlayGoesOn(shooter, watcher);
  }

  // Once the line is back, the log shows the game on its way back within two seconds, and it is online within
  // the patience.
  void ExpectComingBack(Phone& phone, Seconds lineBackAt, Seconds patience) {
    RunUntil([&] { return IsOnline(phone); }, patience);
    const std::optional<Seconds> firstAt = phone.FirstLogged(kComingBack, lineBackAt);
    ASSERT_TRUE(firstAt) << "the log shows no way back since " << lineBackAt.count() << " s";
    fmt::print("On the way back {:.2f} s and online {:.2f} s after the line came back\n",
               (*firstAt - lineBackAt).count(), (Elapsed() - lineBackAt).count());
    EXPECT_LE(*firstAt - lineBackAt, kMostBeforeComingBack);
  }
};

class LineOutage : public LineTest, public testing::WithParamInterface<Outage> {};

TEST_P(LineOutage, EndsBackInTheMatchWithTheTablesEqual) {
  auto [shooter, watcher] = StartDuel(kEightBall, {.keepsWholeLog = true});
  // The game does not wait for its probe, nor for the time-out of a request sent into the outage.
  PlayThroughOutage(
      GetParam(), shooter, watcher, [&] { shooter->CutOff(); }, [&] { shooter->Reconnect(); }, 2s);
}

INSTANTIATE_TEST_SUITE_P(Outages, LineOutage, testing::ValuesIn(kOutages), Describe);

// The same outages on real lines: each player behind the project's delaying proxy, in front of both services,
// with the world at the wall clock's pace. The shooter's line freezes, and what it held comes through when it
// is back, late.
class RealLine : public LineTest {
 protected:
  static constexpr Seconds kOneWay = 0.075s;

  void SetUp() override {
    LineTest::SetUp();
    KeepWallClockPace();
  }

  Players StartDuelOnLines() {
    Phone& one = StartPlayer({.keepsWholeLog = true, .lineAddress = lines_[0].Address()});
    Phone& other = StartPlayer({.keepsWholeLog = true, .lineAddress = lines_[1].Address()});
    SearchInTurn({&one, &other}, kEightBall);
    Players players = AwaitMatch(one, other);
    shootersLine_ = &players.first.phone() == &one ? &lines_[0] : &lines_[1];
    return players;
  }

  LineProxy& ShootersLine() { return *shootersLine_; }

 private:
  std::array<LineProxy, 2> lines_{LineProxy(*this, kOneWay, 0), LineProxy(*this, kOneWay, 1)};
  LineProxy* shootersLine_ = nullptr;
};

class RealLineOutage : public RealLine, public testing::WithParamInterface<Outage> {};

TEST_P(RealLineOutage, EndsBackInTheMatchTriedAgainWithinTwoSecondsOfTheLine) {
  auto [shooter, watcher] = StartDuelOnLines();
  // Signing in again takes a few round trips of the line.
  PlayThroughOutage(
      GetParam(), shooter, watcher, [&] { ShootersLine().Cut(); }, [&] { ShootersLine().Restore(); }, 5s);
}

INSTANTIATE_TEST_SUITE_P(Outages, RealLineOutage, testing::ValuesIn(kOutages), Describe);

TEST_F(RealLine, AnOutageLongerThanTheSeatLosesTheMatchOnce) {
  auto [shooter, watcher] = StartDuelOnLines();
  ShootersLine().Cut();
  RunFor(40s);
  ShootersLine().Restore();
  AwaitPage(watcher.phone(), UIState::gameResult);
  AwaitPage(shooter.phone(), UIState::mainmenu, 20s);
  RunFor(5s);
  EXPECT_EQ(WinnerOn(watcher.phone()), IdOf(watcher.phone()));
  EXPECT_EQ(CoinsOf(watcher.phone()), kStartingCoins + 50) << "the prize is paid once";
  // Settled as a loss on this phone too.
  EXPECT_EQ(StandingOf(shooter.phone()), (Standing{.coins = kStartingCoins - 50, .xp = kEightBallLoseXp}));
}

using LineLoss = LineTest;

TEST_F(LineLoss, AnOutageLongerThanTheSeatLosesTheMatchOnce) {
  auto [shooter, watcher] = StartDuel();
  shooter->CutOff(40s);
  AwaitPage(watcher.phone(), UIState::gameResult);
  AwaitPage(shooter.phone(), UIState::mainmenu);
  RunFor(10s);
  EXPECT_EQ(WinnerOn(watcher.phone()), IdOf(watcher.phone()));
  EXPECT_EQ(CoinsOf(watcher.phone()), kStartingCoins + 50) << "the prize is paid once";
  // Settled as a loss on this phone too.
  EXPECT_EQ(StandingOf(shooter.phone()), (Standing{.coins = kStartingCoins - 50, .xp = kEightBallLoseXp}));
}

// A probe sent into the outage times out after the game has come back by itself, and must not take it away
// again.
TEST_F(LineLoss, AProbeFromBeforeTheReturnChangesNothing) {
  auto [shooter, watcher] = StartDuel();
  shooter->CutOff();
  // A probe now, which the outage swallows: its time-out comes 7 s later.
  shooter->Run([] {
    NetworkListener::instance()->StartWebConnectionListener(
        7, Services::setting().GetApiLink(RequestType::check));
  });
  AwaitPage(shooter.phone(), UIState::startup, 6s);
  shooter->Reconnect();
  RunUntil([&] { return IsOnline(shooter.phone()); }, 2s);
  // The time-out of that probe, and the next probe after it, fall in here.
  for (Seconds waited{}; waited < 10s; waited += 0.1s) {
    RunFor(0.1s);
    ASSERT_TRUE(IsOnline(shooter.phone())) << "after " << waited.count() << " s";
  }
  AwaitReturn(shooter, watcher);
  ExpectPlayGoesOn(shooter, watcher);
}

// Choosing to play offline gives up the way back, which must not pull the player out of the menu later.
TEST_F(LineLoss, APlayerWhoGoesOfflineStaysOffline) {
  auto [shooter, watcher] = StartDuel();
  shooter->CutOff();
  AwaitPage(shooter.phone(), UIState::startup, 6s);
  shooter->Tap("NoNetworkPopup/Close");
  shooter->Tap("PlayOffline");
  AwaitPage(shooter.phone(), UIState::mainmenu, 5s);
  shooter->Reconnect();
  RunFor(5s);
  EXPECT_EQ(PageOf(shooter.phone()), UIState::mainmenu);
  EXPECT_FALSE(IsOnline(shooter.phone()));
}

// The shooter's clocks stall for the outage and then come in a burst; the copy must not lag behind for the
// rest of the turn, nor stop behind when the shot comes.
TEST_F(LineLoss, TheWaitingClockCatchesUpAfterAShortOutage) {
  auto [shooter, watcher] = StartDuel();
  const auto shownOnWatcher = [&] { return watcher->Run([] { return Game().uiturnTimer.AsFloat(); }); };
  RunFor(2s);
  shooter->CutOff(3s);
  RunFor(0.3s);
  EXPECT_NEAR(shownOnWatcher(), TurnTimeOn(shooter.phone()), 0.3f);

  shooter->CutOff(3s);
  shooter.PlayBestShot();
  const float leftAtTheShot = TurnTimeOn(shooter.phone());
  RunFor(0.5s);
  EXPECT_NEAR(shownOnWatcher(), leftAtTheShot, 0.3f);
  RunUntilTurnEnds();
  ExpectPlayGoesOn(shooter, watcher);
}

// One player on a slow line that wavers by 30% either way, as measured on real ones.
class SteadyLines : public LineTest, public testing::WithParamInterface<Seconds> {
 protected:
  static constexpr float kWaver = 0.3f;
  // Clocks are sent ten times a second and the copy glides to each at twice real time, so it may also be a
  // sending and half of one behind, and a frame or two.
  static constexpr Seconds kSendingGap = 0.15s + 2s / 60;

  // Runs for a while, with a new delay every tenth of a second, and gives how far the waiting phone's clock
  // ran behind the shooter's at worst.
  Seconds AimFor(Seconds duration, ScriptedPlayer& shooter, ScriptedPlayer& watcher, Phone& slow,
                 Seconds oneWay) {
    Seconds worst{};
    for (Seconds waited{}; waited < duration; waited += 0.1s) {
      slow.SetNetworkDelay(oneWay * std::uniform_real_distribution<double>(1 - kWaver, 1 + kWaver)(random_));
      RunFor(0.1s);
      const float shown = watcher->Run([] { return Game().uiturnTimer.AsFloat(); });
      const float counted = TurnTimeOn(shooter.phone());
      EXPECT_GE(shown, counted - 0.05f) << "the copy runs ahead of the shooter's clock";
      worst = std::max(worst, Seconds(shown - counted));
    }
    return worst;
  }

  std::mt19937 random_{30};
};

TEST_P(SteadyLines, KeepTheTablesEqualAndTheWaitingClockWithinTheDelay) {
  const Seconds oneWay = GetParam();
  auto [first, second] = StartDuel();
  Seconds worst{};
  for (int shot = 0; shot < 4; ++shot) {
    ScriptedPlayer& shooter = first.IsMyTurn() ? first : second;
    ScriptedPlayer& watcher = first.IsMyTurn() ? second : first;
    worst = std::max(worst, AimFor(2s, shooter, watcher, second.phone(), oneWay));
    shooter.PlayBestShot();
    RunUntilTurnEnds();
    ASSERT_EQ(first.RawTable(), second.RawTable()) << "after shot " << shot;
  }
  fmt::print("The waiting clock ran at most {:.2f} s behind\n", worst.count());
  EXPECT_LE(worst, oneWay * (1 + kWaver) + kSendingGap);
}

INSTANTIATE_TEST_SUITE_P(OneWay, SteadyLines, testing::Values(25ms, 75ms, 150ms, 300ms),
                         [](const auto& info) { return fmt::format("{}ms", info.param.count() * 1000); });

}  // namespace
}  // namespace lumen::test
