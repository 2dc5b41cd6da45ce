// Flows that could cost a player money or a place without asking, or tell them something false.

#include "config/config.h"
#include "platform/input/input.h"
#include "platform/widgets/label.h"
#include "play/match/match_scenario.h"
#include "session/clock.h"
#include "support/lobby.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/lobby/ui_tournoment_place.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

class KeptPlace : public MatchScenario {
 protected:
  static float TurnTimeLeft(Phone& phone) {
    return phone.Run([] { return Game().room->Match->turnTime.AsFloat(); });
  }
  // Two players back in the main menu from a match that the first has won, so that they are each other's
  // recent opponent.
  Players AfterAMatchWonByTheFirst() {
    Players players = StartDuel();
    players.first.Win();
    for (Phone* phone : {&players.first.phone(), &players.second.phone()}) {
      AwaitPage(*phone, UIState::gameResult);
      phone->Tap("Footer/Back");
      AwaitPage(*phone, UIState::mainmenu);
    }
    return players;
  }
  static float FullTurnTime(Phone& phone) {
    return phone.Run([] {
      return static_cast<float>(Game().room->mode->turnTime) +
             Game().room->Match->CurrentCue()->Time().AsFloat();
    });
  }
};

// A slow frame just before the turn began is no time of the shooter's.
TEST_F(KeptPlace, TheTurnClockStartsFull) {
  auto [first, second] = StartDuel();
  first.PlaySafe();
  const int round = second.Round();
  second->SetFrameRate(2);
  second->WaitUntil([](int before) { return Game().room->Match->round > before; }, round);
  const float lost = FullTurnTime(second.phone()) - TurnTimeLeft(second.phone());
  EXPECT_LT(lost, 0.05f) << "taken off the turn before it began";
  second->SetFrameRate(60);
  RunUntilTurnEnds();
  EXPECT_GT(TurnTimeLeft(second.phone()), FullTurnTime(second.phone()) - 1.5f);
}

// The notice of a time-out belongs to the one whose turn ran out, and the other is told who that was, even
// when the turn has moved on by the time the other phone hears of it.
TEST_F(KeptPlace, ATimeOutIsToldToTheRightPlayer) {
  auto [first, second] = StartDuel();
  second->SetNetworkDelay(0.4s);
  const std::string name = first->Run([] { return Game().profile->name.value_or(""); });
  bool isWrongNotice = false;
  bool isToldWho = false;
  bool isShooterTold = false;
  const auto watch = [&] {
    isShooterTold = isShooterTold || first->Sees("you run out time");
    isWrongNotice = isWrongNotice || second->Sees("you run out time");
    isToldWho = isToldWho || second->Sees(name + " ran out of time");
    return first->Run([] { return Game().room->Match->round; }) > 1 &&
           second->Run([] { return Game().IsMyTrun(); }) && second.IsBetweenShots();
  };
  RunUntil(watch, 60s);
  EXPECT_FALSE(isWrongNotice);
  EXPECT_TRUE(isToldWho);
  EXPECT_TRUE(isShooterTold);
  EXPECT_EQ(second.LastFoul(), Pitok::timeout);
}

// Leaving a cup's waiting room once the fee is paid is asked first, with what it costs; the one who stays
// gets the fee back and waits for another player.
TEST_F(KeptPlace, ACupLeftInItsWaitingRoomIsAskedAndCostsTheOtherNothing) {
  Phone& leaving = StartPlayer();
  Phone& staying = StartPlayer();
  SearchInTurn({&staying, &leaving}, "Duel Cup");
  const auto isPaid = [] { return Game().IsFeeAtStake(); };
  leaving.WaitUntil(isPaid);
  staying.WaitUntil(isPaid);
  ASSERT_EQ(PageOf(leaving), UIState::tournoment);

  leaving.Back();
  RunFor(0.1s);
  EXPECT_THAT(leaving.TextOf("LeaveGamePopup"), testing::HasSubstr("You lose your 100 coin entry fee"));
  leaving.Back();
  RunFor(0.1s);
  EXPECT_FALSE(leaving.Shows("LeaveGamePopup"));
  EXPECT_TRUE(leaving.Run([] { return Game().IsInRoom(); })) << "Escape on the question stays";

  leaving.Back();
  leaving.Tap("LeaveGamePopup/Leave");
  AwaitPage(leaving, UIState::mode_tournoment);
  staying.WaitFor("Your 100 coin entry fee is back.");
  RunFor(1s);
  EXPECT_EQ(PageOf(staying), UIState::tournoment) << "the seat is kept";
  EXPECT_EQ(CoinsOf(staying), kStartingCoins);
  EXPECT_EQ(CoinsOf(leaving), kStartingCoins - 100);

  // Another player fills the seat, and the cup is played.
  Phone& next = StartPlayer();
  staying.Tap("MessagePopup/Cancel");
  SearchInTurn({&next}, "Duel Cup");
  AwaitPage(staying, UIState::ingame);
  AwaitPage(next, UIState::ingame);
  EXPECT_EQ(CoinsOf(staying), kStartingCoins - 100);
}

// A leave while the cup is already starting stops that start on the phone that stays: it waits in the
// waiting room for another player, rather than play its bracket against the one who left.
TEST_F(KeptPlace, ACupLeftAsItStartsBeginsNoMatchForTheOneWhoStays) {
  Phone& leaving = StartPlayer();
  Phone& staying = StartPlayer();
  SearchInTurn({&staying, &leaving}, "Duel Cup");
  for (Phone* phone : {&leaving, &staying}) phone->WaitFor("Starting...");
  leaving.Back();
  leaving.Tap("LeaveGamePopup/Leave");
  staying.WaitFor("Your 100 coin entry fee is back.");
  RunFor(5s);
  EXPECT_EQ(PageOf(staying), UIState::tournoment);
  EXPECT_FALSE(staying.Run([] { return Game().room->Match->isStarted; }));
  EXPECT_EQ(CoinsOf(staying), kStartingCoins);

  Phone& next = StartPlayer();
  staying.Tap("MessagePopup/Cancel");
  SearchInTurn({&next}, "Duel Cup");
  auto [breaker, other] = AwaitMatch(staying, next);
  EXPECT_NE(&breaker.phone(), &leaving);
  EXPECT_NE(&other.phone(), &leaving);
}

// The question whether to leave a cup stays until it is answered: when the cup moves on to its bracket and
// its first match meanwhile, it is asked again there, with what leaving costs there.
TEST_F(KeptPlace, TheCupsLeaveQuestionOutlastsItsPage) {
  Phone& asked = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&asked, &other}, "Duel Cup");
  asked.WaitUntil([] { return Game().IsFeeAtStake(); });
  ASSERT_EQ(PageOf(asked), UIState::tournoment);
  asked.Back();
  RunFor(0.1s);
  EXPECT_THAT(asked.TextOf("LeaveGamePopup"), testing::HasSubstr("You lose your 100 coin entry fee"));

  struct Stage {
    UIState page;
    const char* cost;
  };
  for (const Stage stage : {Stage{UIState::tourChart, "You will lose your next match of the cup"},
                            Stage{UIState::ingame, "opponent will win if you leave"}}) {
    AwaitPage(asked, stage.page);
    RunFor(0.5s);
    EXPECT_TRUE(asked.CanTap("LeaveGamePopup/Stay")) << EnumName(stage.page);
    EXPECT_THAT(asked.TextOf("LeaveGamePopup"), testing::HasSubstr(stage.cost)) << EnumName(stage.page);
  }
  asked.Tap("LeaveGamePopup/Stay");
  RunFor(1s);
  EXPECT_EQ(PageOf(asked), UIState::ingame);
  EXPECT_FALSE(asked.Shows("LeaveGamePopup"));
  EXPECT_TRUE(asked.Run([] { return Game().room->Match->IsPlaying(); }));
}

// The back key and the on-screen arrow both lead where the player came from: a page of More back to More,
// the search back to its list of tables.
TEST_F(KeptPlace, BackGoesWhereThePlayerCameFrom) {
  struct Way {
    std::vector<std::string> taps;
    UIState landing;
  };
  const Way ways[] = {{{"More", "AllGames"}, UIState::submenu},
                      {{"More", "Scratch"}, UIState::submenu},
                      {{"More", "SurpriseBoxes"}, UIState::submenu},
                      {{"More", "Community"}, UIState::submenu},
                      {{"More", "Cues"}, UIState::submenu},
                      {{"MainMenu/OneOnOne", "ModeCard/Play"}, UIState::mode_1v1}};
  Phone& phone = StartPlayer();
  for (const bool isByArrow : {false, true}) {
    for (const Way& way : ways) {
      const std::string path =
          testing::PrintToString(way.taps) + (isByArrow ? " by the arrow" : " by Escape");
      phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });
      for (const std::string& tap : way.taps) {
        RunFor(0.4s);
        phone.Tap(tap);
      }
      RunFor(0.5s);
      isByArrow ? phone.Tap("Back") : phone.Back();
      RunFor(0.5s);
      EXPECT_EQ(PageOf(phone), way.landing) << path;
      EXPECT_FALSE(phone.Run([] { return Game().IsInRoom(); })) << path;
    }
  }
}

// Once the fee is paid the versus screen has no way back, and the back key does not make one: the match is
// played, and nobody forfeits it unasked.
TEST_F(KeptPlace, TheBackKeyOnAPaidVersusScreenForfeitsNothing) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one, &other}, kEightBall);
  one.WaitUntil([] { return Game().profile->coin == kStartingCoins - 50; });
  ASSERT_EQ(PageOf(one), UIState::searchForGame);
  one.Back();
  AwaitPage(one, UIState::ingame);
  AwaitPage(other, UIState::ingame);
  RunFor(1s);
  EXPECT_TRUE(one.Run([] { return Game().room->Match->IsPlaying(); }));
  EXPECT_EQ(CoinsOf(one), kStartingCoins - 50);
  EXPECT_EQ(CoinsOf(other), kStartingCoins - 50);
}

// A rematch that both have agreed to is paid for at once and begins a moment later; the back key in that
// moment forfeits nothing.
TEST_F(KeptPlace, TheBackKeyAsAnAgreedRematchBeginsForfeitsNothing) {
  auto [first, second] = StartDuel();
  first.Win();
  AwaitPage(second.phone(), UIState::gameResult);
  AwaitPage(first.phone(), UIState::gameResult);
  const std::int64_t winner = CoinsOf(first.phone());
  const std::int64_t loser = CoinsOf(second.phone());
  second->Tap("Rematch");
  first->WaitFor("I want to play again!");
  first->Tap("Rematch");
  first->WaitUntil([](std::int64_t before) { return Game().profile->coin == before - 50; }, winner);
  first->Back();
  AwaitPage(first.phone(), UIState::ingame);
  AwaitPage(second.phone(), UIState::ingame);
  RunFor(1s);
  EXPECT_TRUE(first->Run([] { return Game().room->Match->IsPlaying(); }));
  EXPECT_EQ(CoinsOf(first.phone()), winner - 50);
  EXPECT_EQ(CoinsOf(second.phone()), loser - 50);
}

// Meeting the same opponent again is paid as a rematch, which the versus screen says before the match.
TEST_F(KeptPlace, ARecentOpponentsMatchShowsThePotThatItPays) {
  auto [first, second] = AfterAMatchWonByTheFirst();
  const std::int64_t before = CoinsOf(first.phone());

  SearchInTurn({&first.phone(), &second.phone()}, kEightBall);
  first->WaitFor("In a rematch the house keeps 10% of the prize");
  first->WaitUntil([] { return UIManager::instance->matchBetLbl->Text() == "90"; });
  first->Photograph("match/recent_opponent_versus");
  auto [breaker, other] = AwaitMatch(first.phone(), second.phone());
  EXPECT_TRUE(first->Run([] { return UIManager::instance->inGameBetLbl->Text() == "90"; }));
  ScriptedPlayer& winner = &breaker.phone() == &first.phone() ? breaker : other;
  if (&winner != &breaker) {
    breaker.PlaySafe();
    RunUntilTurnEnds();
  }
  winner.Win();
  AwaitPage(first.phone(), UIState::gameResult);
  EXPECT_EQ(CoinsOf(first.phone()), before - 50 + 90);
}

// Two players who press Play at about the same moment may each find no room and open one; they meet at once
// rather than wait out their rounds alone, which they would do in step with each other.
TEST_F(KeptPlace, PlayersWhoSearchAtOnceMeet) {
  for (const Seconds apart : {0.0s, 0.02s, 0.1s}) {
    Phone& one = StartPlayer();
    Phone& other = StartPlayer();
    for (Phone* phone : {&one, &other}) phone->Tap("MainMenu/OneOnOne");
    RunFor(0.5s);
    one.Press(one.Locate(Target("ModeCard/Play").Near(kEightBall)));
    other.Press(other.Locate(Target("ModeCard/Play").Near(kEightBall)));
    // Released by hand, as the usual tap lets the world run on between the two.
    one.Run([] { Input::FeedPointerButton(false); });
    RunFor(apart);
    other.Run([] { Input::FeedPointerButton(false); });
    const auto areBothPlaying = [&] {
      return PageOf(one) == UIState::ingame && PageOf(other) == UIState::ingame;
    };
    ASSERT_TRUE(Eventually(areBothPlaying, 8s)) << apart.count() << " s apart";
    Forfeit(one);
    AwaitPage(other, UIState::gameResult);
  }
}

// The search page tells a player waiting at an own table so, and whom the table is open to.
TEST_F(KeptPlace, TheSearchSaysWhomItWaitsFor) {
  const std::pair<Languege, const char*> languages[] = {
      {Languege::eng, "Your table is open to players of level 1 to 501"},
      {Languege::fa, "میز شما برای بازیکنان سطح 1 تا 501 باز است"}};
  for (const auto& [language, text] : languages) {
    Phone& phone = StartPlayer();
    SetLanguage(phone, language);
    Search(phone, kEightBall);
    phone.WaitFor(text, 5s);
    RunFor(1s);
    phone.Photograph(std::string("match/search_target_") + (language == Languege::fa ? "fa" : "en"));
    phone.Tap("Footer/Back");
  }
}

// A cup pays its prizes whole, even between players who have just met in a rematch: its result says
// nothing of the rematch's cut.
TEST_F(KeptPlace, ACupAfterARematchSaysNothingOfItsCut) {
  auto [first, second] = AfterAMatchWonByTheFirst();
  SearchInTurn({&first.phone(), &second.phone()}, kEightBall);
  first->WaitFor("In a rematch the house keeps 10% of the prize");
  auto [breaker, other] = AwaitMatch(first.phone(), second.phone());
  Forfeit(breaker.phone());
  AwaitPage(other.phone(), UIState::gameResult);
  for (Phone* phone : {&breaker.phone(), &other.phone()}) {
    if (PageOf(*phone) == UIState::gameResult) phone->Tap("Footer/Back");
    AwaitPage(*phone, UIState::mainmenu);
  }

  SearchInTurn({&first.phone(), &second.phone()}, "Duel Cup");
  auto [cupBreaker, cupOther] = AwaitMatch(first.phone(), second.phone());
  cupBreaker.Win();
  for (Phone* phone : {&first.phone(), &second.phone()}) {
    AwaitPage(*phone, UIState::gameResult);
    RunFor(1s);
    EXPECT_FALSE(phone->Sees("In a rematch the house keeps")) << phone->Name();
  }
  first->Photograph("match/cup_result_after_a_rematch");
}

// A player away for longer than the seat is kept has lost the match. Coming back, by the window or by
// starting the game again, they are told so, with whom and what it cost, once, and get what a loser gets.
enum class Away { minimised, closed };

struct AwayCase {
  const char* name;
  const char* mode;
  Away way;
  Languege language;
  const char* lost;  // before the opponent's name
  const char* cost;
  std::int64_t coins;
};

const AwayCase kAwayCases[] = {
    {"Minimised", "Harbour Club", Away::minimised, Languege::eng,
     "You were away too long and lost the match against ", "Your 50 coin entry fee is lost.", 950},
    {"Closed", "Harbour Club", Away::closed, Languege::eng,
     "You were away too long and lost the match against ", "Your 50 coin entry fee is lost.", 950},
    {"ClosedInPersian", "Harbour Club", Away::closed, Languege::fa, "مدت زیادی دور بودید و بازی با ",
     "ورودی 50 سکه شما از دست رفت.", 950},
    {"CupFinal", "Duel Cup", Away::minimised, Languege::eng,
     "You were away too long and lost the match against ",
     "Your 100 coin entry fee is lost. You get 30 coins for second place.", 930},
    {"CupFinalInPersian", "Duel Cup", Away::closed, Languege::fa, "مدت زیادی دور بودید و بازی با ",
     "برای نفر دوم 30 سکه به شما می‌رسد.", 930},
};

void PrintTo(const AwayCase& away, std::ostream* out) { *out << away.name; }

class KeptPlaceAway : public KeptPlace, public testing::WithParamInterface<AwayCase> {};

TEST_P(KeptPlaceAway, APlayerAwayTooLongIsToldOfTheMatchLost) {
  const AwayCase& away = GetParam();
  auto [first, second] = StartDuel(away.mode);
  SetLanguage(second.phone(), away.language);
  first.Break();
  RunUntilTurnEnds();
  const std::string opponent = first->Run([] { return Game().profile->name.value_or(""); });
  const Seconds gone = SeatKeptFor(second.phone()) + 13s;
  if (away.way == Away::minimised) {
    second->Minimize();
    RunFor(gone);
    second->Restore();
  } else {
    second->Close();
    RunFor(gone);
    second->Launch();
  }
  AwaitPage(first.phone(), UIState::gameResult);
  AwaitPage(second.phone(), UIState::mainmenu);
  second->WaitFor(away.lost + opponent);
  EXPECT_TRUE(second->Sees(away.cost));
  second->WaitUntil([] { return !GameManager::VerifyMatchInProgress(); });
  const Standing standing = StandingOf(second.phone());
  EXPECT_EQ(standing.coins, away.coins);
  const int loseXp = second->Run([](std::string mode) { return Game().Config().GetModeByName(mode)->loseXp; },
                                 std::string(away.mode));
  EXPECT_EQ(standing.xp, loseXp);
  RunFor(0.5s);
  second->Photograph(std::string("match/lost_while_away_") + away.name);

  second->Tap("MessagePopup/Cancel");
  LogInAgain(second.phone());
  RunFor(1s);
  EXPECT_FALSE(second->Sees(away.lost)) << "told once";
  EXPECT_EQ(StandingOf(second.phone()), standing) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(, KeptPlaceAway, testing::ValuesIn(kAwayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every window of a cup shows each semi-final in one state: a match that others have begun is in progress.
TEST_F(KeptPlace, EveryWindowOfACupShowsTheSameSemiFinals) {
  std::vector<Phone*> phones;
  for (int seat = 0; seat < 4; ++seat) phones.push_back(&StartPlayer());
  SearchInTurn(phones, "Lighthouse Open");
  const auto semiFinalLines = [] {
    std::vector<std::string> lines;
    for (const Ref<UITournomentPlace>& place : UIManager::instance->tournoment->semifinalPlaces)
      lines.push_back(place->gameInfoLbl->Text());
    return lines;
  };
  const auto areBothBegun = [] {
    return std::ranges::all_of(Game().room->matches, [](const auto& match) {
      return match->stage != MatchStage::semiFinal || match->isStarted;
    });
  };
  for (Phone* phone : phones) {
    AwaitPage(*phone, UIState::ingame);
    phone->WaitUntil(areBothBegun);
  }
  RunFor(0.5s);
  for (Phone* phone : phones) {
    for (const std::string& line : phone->Run(semiFinalLines))
      EXPECT_THAT(line, testing::StartsWith("Match in progress")) << phone->Name();
  }
}

}  // namespace
}  // namespace lumen::test
