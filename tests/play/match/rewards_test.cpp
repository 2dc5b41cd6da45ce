// What an ended match pays. The matches are put into the room by hand, and verified by the real backend.

#include <limits>

#include "config/config.h"
#include "economy/achievements.h"
#include "economy/shop.h"
#include "play/match/match_scenario.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

// Seat gives this id to the opponent, and the case of a recent opponent lists the same one.
constexpr char kRival[] = "77";

// One row of the table. `prepare` runs inside the phone, between seating and ending the match, and
// `gain` is compared as a whole, so an unexpected box or trophy fails the case as well.
struct Case {
  const char* name;
  std::string mode;
  bool isWin;
  void (*prepare)(Match& match);
  Standing gain;
  // The backend pays by its own catalogue, so a mode changed here is paid as such only when the phone has to
  // pay without it.
  bool isVerifiedOnThePhone = false;
};

// `prepare` is called without a null check, so a case that changes nothing still needs a function.
void AsItIs(Match&) {}

// The perks count in percent and fractions are dropped. A win's 40 XP become 46 and a loss's 10
// become 11; of the fee of 50, a loss returns 12, while a win gets no coins back.
void WithPerks(Match& match) {
  Player& me = *match.player1;
  me.allowExtraXp = me.allowCoinBack = true;
  me.currentExtraXp = 15;
  me.coinBack = 25;
}

const Standing kWin{.coins = 100, .score = 100, .xp = 40, .wins = 1, .trophies = 1, .boxes = 1};
// The zero has to be spelled out, as a Standing that leaves out its coins has the starting 1000.
// The losses below do so for the same reason.
const Standing kNothing{.coins = 0};

// Gains without field names read coins, score, XP, wins, trophies, boxes. So {100, 0, 40, 1, 1, 1}
// for the hall challenge is a full win except for the score.
const std::vector<Case> kCases = {
    {"a win", kEightBall, true, AsItIs, kWin},
    {"a win with perks", kEightBall, true, WithPerks, {100, 100, 46, 1, 1, 1}},
    {"a loss with perks", kEightBall, false, WithPerks, {.coins = 12, .xp = 11}},
    {"no coins back from a cash game",
     kEightBall,
     false,
     [](Match& match) {
       WithPerks(match);
       // Only the coins depend on the currency: the extra XP is still paid, 11 rather than 10.
       Game().room->mode->prizeType = CurrencyType::cash;
     },
     {.coins = 0, .xp = 11},
     true},
    {"a recent opponent",
     kEightBall,
     true,
     [](Match&) {
       // Having met the rival lately costs a tenth of the prize, 90 instead of 100, and the score,
       // the trophy and the box altogether.
       Game().profile->data.lastOpponents = {"5", "6", kRival};
     },
     {.coins = 90, .xp = 40, .wins = 1}},
    {"a rematch for a prize beyond 32-bit percentages",
     kEightBall,
     true,
     [](Match& match) {
       match.isRematch = true;
       // Nine tenths are paid, and 300,000,000 times 90 is 27,000,000,000, far above the
       // 2,147,483,647 that an int holds. Multiplying in 32 bits before dividing would spoil the
       // 270,000,000.
       Game().room->mode->firstPrize = 300'000'000;
     },
     {.coins = 270'000'000, .xp = 40, .wins = 1},
     true},
    {"a hall challenge",
     kEightBall,
     true,
     [](Match& match) { match.isChallenged = true; },
     {100, 0, 40, 1, 1, 1}},
    {"a draw above every chance",
     kEightBall,
     true,
     [](Match&) {
       // No draw can fall below a chance of -1, so the win pays everything but the box.
       for (BoxBase& box : Game().room->mode->boxPrizes) box.chance = -1;
     },
     {100, 100, 40, 1, 1, 0},
     true},
    {"a mode that names its own rewards", kEightBall, true,
     [](Match&) {
       Mode& mode = *Game().room->mode;
       // This case leaves the verification to the backend, so these values must have no effect and
       // the gain is that of a plain win.
       mode.firstPrize = mode.winXp = std::numeric_limits<int>::max();
       mode.trophy = "Lumen Tower";
     },
     kWin},
    {"a quarter-final win", "Comet Masters", true, AsItIs, {.coins = 0, .wins = 1}},
    {"a quarter-final loss", "Comet Masters", false, AsItIs, {.coins = 0, .xp = 79}},
    {"a lost final",
     "Comet Masters",
     false,
     [](Match& match) { match.stage = MatchStage::final; },
     {800, 800, 79}},
    // A request with a missing value fails with that code.
    {"a verification refused with 403", kEightBall, true, [](Match&) { Game().room->mode->name.reset(); },
     kNothing},
};

// Seats this player, with nothing won so far, against an absent rival.
Match& Seat(const std::string& mode) {
  Profile& profile = *Game().profile;
  // Starting from zero makes the standing after the match equal to the gain, with no fee or
  // starting coins in it.
  profile.coin = profile.score = profile.data.xp = profile.data.gamesWon = 0;
  profile.data.trophies.clear();
  profile.data.boxes.clear();
  // The cases share one phone, and a rival left here by an earlier one would cut the next prize to
  // 90.
  profile.data.lastOpponents.clear();

  // Cases rewrite the room's mode, even its name, so the room gets a copy and not the configured
  // mode that later cases look up.
  Game().SetMode(GameManager::Config().GetModeByName(mode)->Copy());
  Match& match = *(Game().room->Match = Game().room->matches.at(0));
  // Taken after the resets above, so that the profile in the seat starts from zero too.
  match.player1->profile = profile.Copy();
  match.player1->turn = match.turn = TurnType::player1;
  match.player2->profile->client_id = kRival;
  match.player2->turn = TurnType::player2;
  return match;
}

// This player has the first seat, so a loss is a win for the second. Ending only sets the
// verification going; read the standing after AwaitVerification.
void End(bool isWin) {
  Game().EndGame(EndGameCondition::leave, isWin ? TurnType::player1 : TurnType::player2, false);
}

class Rewards : public MatchScenario {
 protected:
  void SetUp() override { AllowPhoneError("API : Post"); }

  void AwaitVerification(Phone& phone) {
    phone.WaitUntil([] { return !GameManager::VerifyMatchInProgress(); });
    // Leaves a moment for what may still follow once the flag is down, before the page or the
    // standing is read.
    RunFor(0.2s);
  }

  // Seat clears the profile, so wins in a row do not add up in the standing. What is kept outside
  // it, such as the count of an achievement, carries over.
  void Win(Phone& phone) {
    phone.Run([] {
      Seat(kEightBall);
      End(true);
    });
    AwaitVerification(phone);
  }
};

TEST_F(Rewards, EachKindOfMatchPaysItsOwn) {
  Phone& phone = StartPlayer();
  for (size_t index = 0; index < kCases.size(); ++index) {
    SCOPED_TRACE(kCases[index].name);
    // With the request failing, the phone pays by the mode that the case has changed.
    if (kCases[index].isVerifiedOnThePhone) phone.FailRequests("varifyMatch");
    phone.Run(
        [](size_t at) {
          kCases[at].prepare(Seat(kCases[at].mode));
          End(kCases[at].isWin);
        },
        index);
    AwaitVerification(phone);
    EXPECT_EQ(PageOf(phone), UIState::gameResult);
    EXPECT_EQ(StandingOf(phone), kCases[index].gain);
    // Only now that the gain has been read; the next case may need the backend again.
    phone.StopFailingRequests();
  }
}

TEST_F(Rewards, AnUnreachableBackendIsNoReasonNotToPay) {
  Phone& phone = StartPlayer();
  phone.FailRequests("varifyMatch");
  Win(phone);
  EXPECT_EQ(StandingOf(phone), kWin);
}

TEST_F(Rewards, AFailureWhilePayingDoesNotPayAgain) {
  Phone& phone = StartPlayer();
  phone.ExpectError("Handling the reply to varifyMatch");
  // The boxes come after the prize.
  phone.Run([] { Shop::instance->BoxesManager = nullptr; });
  Win(phone);
  // Paying twice would show 200 here. The rest of the standing is left out, since the failure cuts
  // the payment short.
  EXPECT_EQ(CoinsOf(phone), kWin.coins);
}

TEST_F(Rewards, AnEndWithoutAWinnerOrWithHalfARecordGrantsNothing) {
  Phone& phone = StartPlayer();
  phone.Run([] {
    Seat(kEightBall);
    // A winner is named, but the condition says that the match did not end, and that decides.
    Game().EndGame(EndGameCondition::none, TurnType::player1, false);
  });
  AwaitVerification(phone);
  EXPECT_EQ(StandingOf(phone), kNothing);

  phone.Run([] {
    // The record goes in the same run that ends the match, which leaves the verification pending
    // with half of what it needs when the game restarts.
    End(true);
    GameManager::SetLastMatch(nullptr);
  });
  LogInAgain(phone);
  EXPECT_EQ(StandingOf(phone).wins, 0);
  EXPECT_FALSE(phone.Run([] { return GameManager::VerifyMatchInProgress(); }));
}

TEST_F(Rewards, AGameWithoutAPotKeepsTheCountOfEarlierOnes) {
  Phone& phone = StartPlayer();
  // The first win adds 4 and the second nothing. A count that was overwritten would end at 0, and
  // one that added the old balls again at 8.
  for (const int potted : {4, 0}) {
    phone.Run([](int count) { PlayerController::SetPotedBallLegally(count); }, potted);
    Win(phone);
  }
  const auto count = [](AchievementCondition of) {
    return Achievements::instance->achivments.at(static_cast<size_t>(of))->earned;
  };
  EXPECT_EQ(phone.Run(count, AchievementCondition::put100Ball), 4);
}

TEST_F(Rewards, ThreeWinsInARowAskForARatingBackInTheMenu) {
  const auto wasAsked = [] { return GameManager::IsRatePopupShowed(); };
  Phone& phone = StartPlayer();
  for (int win = 1; win <= 3; ++win) {
    Win(phone);
    // Holds after the third win too: the result page must not ask, only the way back to the menu.
    EXPECT_FALSE(phone.Run(wasAsked));
    phone.Tap("Footer/Back");
    EXPECT_EQ(phone.Run(wasAsked), win == 3);
  }
}

}  // namespace
}  // namespace lumen::test
