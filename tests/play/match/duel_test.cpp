/*
 * Plays whole matches between two phones and checks the result on both, along with the coins,
 * experience and wins that follow. StartDuel hands back two scripted players, of whom the first
 * has the opening turn; a dot acts at the table, while an arrow reaches the player's phone. Most
 * tests play or forfeit to a result, wait for the page or winner, and compare a Standing, often
 * after a new login. Table states are compared as raw text, so both phones must agree exactly. The
 * last test plays practice with the services stopped.
 */
#include "config/config.h"
#include "economy/achievements.h"
#include "platform/rooms/view.h"
#include "play/match/match_scenario.h"
#include "support/lobby.h"

namespace lumen::test {
namespace {

// Of the first 8-ball mode and the first 9-ball mode alike.
constexpr int kFee = 50;
// Paid on top of the fee already taken, so a first win leaves a player 50 coins above the start:
// -50, then +100.
constexpr int kPrize = 100;
const Standing kAfterAWin{
    .coins = kStartingCoins - kFee + kPrize, .score = kPrize, .xp = 40, .wins = 1, .trophies = 1, .boxes = 1};
const Standing kAfterALoss{.coins = kStartingCoins - kFee, .xp = 10};

// Asks the player's own phone, so each side reports the group it believes it has.
BallType GroupOf(const ScriptedPlayer& player) {
  return player->Run([] { return Game().Me()->targetBall; });
}

using Duel = MatchScenario;

TEST_F(Duel, EightBallIsPlayedToItsResultAndPaid) {
  auto [first, second] = StartDuel(kEightBall);
  // The fee is gone from both players before the first shot.
  EXPECT_EQ(CoinsOf(first.phone()), kStartingCoins - kFee);
  EXPECT_EQ(CoinsOf(second.phone()), kStartingCoins - kFee);
  EXPECT_EQ(first.RawTable(), second.RawTable());

  first.PlaySafe();
  RunUntilTurnEnds();
  // Potting a striped ball settles the groups for both players and keeps the turn with the second,
  // who can then scratch.
  second.Pot(11);
  RunUntilTurnEnds();
  EXPECT_EQ(GroupOf(second), BallType::strip);
  EXPECT_EQ(GroupOf(first), BallType::solid);

  second.Scratch();
  RunUntilTurnEnds();
  EXPECT_EQ(first.LastFoul(), Pitok::cueballPoclet);
  EXPECT_TRUE(first.HasBallInHand());

  // The first player has ball in hand and does nothing, so the turn must time out. Both phones
  // have to record the foul.
  first->WaitFor("you run out time", 45s);
  second.WaitForTurn();
  EXPECT_EQ(first.LastFoul(), Pitok::timeout);
  EXPECT_EQ(second.LastFoul(), Pitok::timeout);
  EXPECT_EQ(first.RawTable(), second.RawTable());

  second.Win();
  second->WaitFor("You Win the Game");
  for (Phone* phone : {&first.phone(), &second.phone()}) {
    EXPECT_EQ(WinnerOn(*phone), IdOf(second.phone()));
    AwaitPage(*phone, UIState::gameResult);
  }
  RunFor(3s);
  second->Photograph("match/won_online");
  second->Tap("Footer/Back");
  AwaitPage(second.phone(), UIState::mainmenu);

  // The standings are read after a new login, so they do not rest on what the running game still
  // held in memory.
  LogInAgain(first.phone());
  LogInAgain(second.phone());
  EXPECT_EQ(StandingOf(second.phone()), kAfterAWin);
  EXPECT_EQ(StandingOf(first.phone()), kAfterALoss);
}

TEST_F(Duel, NineBallEndsOnALegalNineAndARematchFollows) {
  auto [first, second] = StartDuel(kNineBall);
  const std::string firstRack = first.RawTable();
  first.MissEverything();
  RunUntilTurnEnds();
  second.Win();
  EXPECT_EQ(first->Run([] { return GameManager::LastGameoverCondition(); }), EndGameCondition::nineIn);

  second->Tap("Rematch");
  first->WaitFor("I want to play again!");
  RunFor(2s);
  // The second player has asked and the first has not answered, so the balance is still the start
  // - 50 + 100.
  EXPECT_EQ(CoinsOf(second.phone()), kStartingCoins - kFee + kPrize) << "nothing is taken before both agree";
  first->Tap("Rematch");
  // Accepts a second time on purpose. The balance checked below is the start less two fees, one
  // per match, so the repeated call must not charge again.
  first->Run([] { Game().Rematch(); });
  AwaitPage(first.phone(), UIState::ingame);
  auto [breaker, other] = AwaitMatch(first.phone(), second.phone());
  EXPECT_EQ(&breaker.phone(), &second.phone()) << "the last shooter breaks";
  EXPECT_EQ(breaker.RawTable(), other.RawTable());
  EXPECT_NE(breaker.RawTable(), firstRack);
  // The match clock has to start afresh and not carry on from the first game.
  EXPECT_LT(breaker->Run([] { return Game().room->Match->matchTime; }), 1);
  EXPECT_EQ(CoinsOf(first.phone()), kStartingCoins - 2 * kFee);

  // The winning shot of the last game must not make this time-out a miss.
  other.WaitForTurn();
  EXPECT_EQ(other.LastFoul(), Pitok::timeout);
  other.Win();
  AwaitPage(first.phone(), UIState::gameResult);
  // The first player lost the first game and won this one: experience is 10 + 40 = 50, and coins
  // are two fees of 50 down and a prize of 90 up, 10 below the start.
  EXPECT_EQ(StandingOf(first.phone()),
            (Standing{.coins = kStartingCoins - 2 * kFee + 90, .xp = 50, .wins = 1}));
}

TEST_F(Duel, ARematchIsRefusedOnceTheOpponentHasLeft) {
  auto [first, second] = StartDuel(kNineBall);
  first.Win();
  AwaitPage(second.phone(), UIState::gameResult);
  // The second player leaves the result page before the first asks, so there is no one to agree,
  // and the balance must show no second fee.
  second->Tap("Footer/Back");
  first->Tap("Rematch");
  first->WaitFor("Can't play right now!");
  EXPECT_EQ(CoinsOf(first.phone()), kStartingCoins - kFee + kPrize);
  first->Back();
  AwaitPage(first.phone(), UIState::mainmenu);
}

TEST_F(Duel, WhoeverLeavesLosesTheFeeAndTheStreak) {
  auto [first, second] = StartDuel();
  // Starts from a streak of 2, so that the drop to 0 can be seen.
  first->Run([] { GameManager::SetWinGameInRow(2); });
  Forfeit(first.phone());
  second->WaitFor("your opponent Quit the game");
  EXPECT_EQ(PageOf(first.phone()), UIState::mainmenu);
  EXPECT_EQ(first->Run([] { return GameManager::WinGameInRow(); }), 0);
  // Someone who leaves pays the fee and gets no experience, unlike the 10 points in kAfterALoss.
  EXPECT_EQ(StandingOf(first.phone()), (Standing{.coins = kStartingCoins - kFee}));

  second->Run([] { Game().LeaveGame(); });
  EXPECT_EQ(PageOf(second.phone()), UIState::ingame) << "a decided game cannot be left";
  AwaitPage(second.phone(), UIState::gameResult);
  EXPECT_EQ(StandingOf(second.phone()), kAfterAWin);
}

// The services run on without any one game, so the match goes on to the rules for an opponent who left.
TEST_F(Duel, WhoseOpponentClosesOrLosesTheGameWinsThePrize) {
  // Each way of leaving gets a duel of its own, with the same outcome expected.
  for (void (Phone::*leave)() : {&Phone::Close, &Phone::Kill}) {
    auto [first, second] = StartDuel();
    first.Break();
    RunUntilTurnEnds();
    (second.phone().*leave)();
    // The seat of a player who vanished is held for a while, so the wait is that time plus ten
    // seconds.
    first->WaitFor("your opponent disconnect the game", SeatKeptFor(first.phone()) + 10s);
    AwaitPage(first.phone(), UIState::gameResult);
    EXPECT_EQ(WinnerOn(first.phone()), IdOf(first.phone()));
    EXPECT_EQ(StandingOf(first.phone()), kAfterAWin);
  }
}

// The one list of banned players reaches a player in a match: the room service drops it and frees its seat,
// which it could never take back, so the opponent wins at once, as against one who quit. The banned player's
// game meets the ban at its next login.
TEST_F(Duel, APlayerBannedDuringAMatchLosesItToTheOpponentAtOnce) {
  auto [first, second] = StartDuel();
  first.Break();
  RunUntilTurnEnds();
  PatchBackend(*this, {{"bannedPlayers", {IdOf(second.phone())}}});
  // The limit is a flat five seconds with no seat time added, which holds the win to coming at
  // once.
  first->WaitFor("your opponent Quit the game", 5s);
  AwaitPage(first.phone(), UIState::gameResult);
  EXPECT_EQ(WinnerOn(first.phone()), IdOf(first.phone()));
  EXPECT_EQ(StandingOf(first.phone()), kAfterAWin);
  second->WaitFor("id: " + IdOf(second.phone()));
}

TEST_F(Duel, ABallStillInHandAtTheEndIgnoresTapsOnTheResult) {
  auto [first, second] = StartDuel();
  // Without the ball in hand at this point, the tap below would prove nothing.
  ASSERT_TRUE(first.HasBallInHand());
  Forfeit(second.phone());
  AwaitPage(first.phone(), UIState::gameResult);
  first->TapAt({640, 360});
  EXPECT_EQ(first->CountLogLines("DragTarget"), 0);
}

TEST_F(Duel, AFeatAtTheTableOutlastsALoginInTheSameMatch) {
  auto [first, second] = StartDuel();
  const auto threeAtOnce = [] {
    return Achievements::instance->achivments.at(static_cast<int>(AchievementCondition::Put3BallsInOneShot))
        ->earned;
  };
  // The first shots bring the second player to the table and give that player the stripes, so 12,
  // 13 and 14 can then go down together as the player's own balls.
  first.PlaySafe();
  RunUntilTurnEnds();
  second.Pot(11);
  RunUntilTurnEnds();
  second.Pot(12, ScriptedPlayer::kTopSidePocket, {13, 14});
  RunUntilTurnEnds();
  // Asserted before the game is minimized, because the check at the end means something only if
  // the feat was counted here.
  ASSERT_EQ(second->Run(threeAtOnce), 1);

  RunFor(0.5s);
  second->Minimize();
  second->Restore();
  RunFor(5s);
  EXPECT_EQ(second->Run(threeAtOnce), 1);
}

TEST_F(Duel, TheOverallClockRunsOnlyOnTheShootersTurnAndLosesTheGame) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  // Set on both phones before the match begins, since each holds its own configuration.
  for (Phone* phone : {&one, &other})
    phone->Run([] { GameManager::Config().GetModeByName(kEightBall)->overallTime = 8; });
  auto [first, second] = StartMatch(one, other);
  // The first player uses about 3 of 8 seconds, then passes the turn and the second stays idle.
  // Counting only on the shooter's turn, the second runs out first and the first wins; a clock
  // running for both would have put the first player behind.
  RunFor(3s);
  first.MissEverything();
  RunUntil([&] { return WinnerOn(one) != "" && WinnerOn(other) != ""; }, 15s);
  for (Phone* phone : {&one, &other}) {
    EXPECT_EQ(WinnerOn(*phone), IdOf(first.phone()));
    EXPECT_EQ(phone->Run([] { return GameManager::LastGameoverCondition(); }), EndGameCondition::noTime);
  }
}

TEST_F(Duel, APhoneKilledBeforeTheVerificationIsPaidOnceAtTheNextLogin) {
  auto [first, second] = StartDuel();
  Forfeit(second.phone());
  // Waits for the game to be over and nothing more, so the new login comes before the match is
  // verified.
  RunUntil([&] { return first.IsGameOver(); });

  LogInAgain(first.phone());
  EXPECT_EQ(StandingOf(first.phone()), kAfterAWin);
  EXPECT_EQ(first->Run([] { return Achievements::instance->achivments.at(0)->earned; }), 1);
  // Gives the paid profile time to be stored. The next login must then find nothing left to verify
  // and pay nothing more.
  RunFor(1s);
  LogInAgain(first.phone());
  EXPECT_EQ(StandingOf(first.phone()), kAfterAWin);
  EXPECT_THAT(first->Requests("varifyMatch"), testing::IsEmpty());
}

// The match is paid in memory, and the profile is stored a frame later.
TEST_F(Duel, APhoneKilledWhileThePaidProfileIsStoredIsPaidOnce) {
  // Two moments around the payment: the coins have risen in memory, and the verification no longer
  // counts as in progress. After the fee the balance is 50 below the start, so a value above the
  // start means the prize has arrived.
  const std::vector<std::function<bool(Phone&)>> moments = {
      [](Phone& phone) { return CoinsOf(phone) > kStartingCoins; },
      [](Phone& phone) { return !phone.Run([] { return GameManager::VerifyMatchInProgress(); }); },
  };
  for (const auto& isTheMoment : moments) {
    auto [first, second] = StartDuel();
    Forfeit(second.phone());
    RunUntil([&] { return first.IsGameOver() && isTheMoment(first.phone()); });
    LogInAgain(first.phone());
    EXPECT_EQ(StandingOf(first.phone()), kAfterAWin);
  }
}

TEST_F(Duel, ThePlayersSeeEachOthersOpenCues) {
  auto [first, second] = StartDuel();
  // Adds one open and one locked cue to the profile. Only the open one may reach the opponent,
  // with its non-Latin name intact.
  second->Run([] {
    for (const bool isOpen : {true, false}) {
      const auto cue = Game().profile->data.cues.emplace_back(std::make_shared<CueParameters>());
      cue->name = isOpen ? "چوب" : "Locked";
      cue->isOpen = isOpen;
    }
  });
  first->Run([] {
    // The handler clears itself, and the empty handler is the signal waited for below. It is set
    // before the request so that the answer cannot come first.
    Game().onPlayerCueListReceived = [] { Game().onPlayerCueListReceived = nullptr; };
    Game().RequestOpponentCues();
  });
  first->WaitUntil([] { return !Game().onPlayerCueListReceived; });
  const auto names = first->Run([] {
    std::vector<std::string> received;
    for (const auto& cue : Game().Opponent()->profile->data.cues) received.push_back(cue->name);
    return received;
  });
  EXPECT_THAT(names, testing::ElementsAre("Beginner", "چوب"));
}

// A ball can stop in a pocket's mouth, further out than the cue ball can be put by hand. A shot from there is
// the opponent's to play as much as the shooter's.
TEST_F(Duel, AShotFromWhereverTheCueBallStoppedIsPlayedOnBothPhones) {
  auto [first, second] = StartDuel();
  const std::vector<Vector2> mouths{{-0.133f, 8.79f}, {-17.85f, 8.2f}, {0.3f, -8.8f}, {-17.8f, -8.35f}};
  for (const Vector2 mouth : mouths) {
    SCOPED_TRACE(fmt::format("from ({}, {})", mouth.x, mouth.y));
    // Whose turn it is depends on how the last shot ended, so the roles are worked out anew for
    // each mouth.
    ScriptedPlayer& shooter = first.IsMyTurn() ? first : second;
    ScriptedPlayer& watcher = first.IsMyTurn() ? second : first;
    shooter.Arrange({{0, mouth}});
    shooter.AimAt({0, 0});
    shooter.Shoot(0.5f);
    RunUntilTurnEnds();
    ASSERT_EQ(first.RawTable(), second.RawTable());
    EXPECT_EQ(watcher->CountLogLines("no cue can play it"), 0);
    // A shot may happen to end the game, and then there is no turn left for the remaining mouths.
    if (first.IsGameOver()) break;
  }
}

TEST_F(Duel, PracticePlaysToItsEndWithoutAServer) {
  // The services stop before the phone starts, so the game never gets to log in; the failing
  // requests are allowed for below.
  StopServices();
  Phone& phone = StartPhone({.prepare = [] { GameManager::SetIsAcceptTerms(true); }});
  phone.AllowError("API : Post");
  phone.Tap("NoNetworkPopup/Close");
  phone.Tap("PlayOffline");
  phone.Tap("MainMenu/Practice");
  ScriptedPlayer player = AwaitPractice(phone);
  player.Win();
  phone.WaitFor("Wins the game");
  AwaitPage(phone, UIState::mainmenu);
  // Without a login there is no starting balance, and winning at practice must add nothing: no
  // coins, and no match left to verify.
  EXPECT_EQ(StandingOf(phone), Standing{.coins = 0});
  EXPECT_FALSE(phone.Run([] { return GameManager::VerifyMatchInProgress(); }));
}

}  // namespace
}  // namespace lumen::test
