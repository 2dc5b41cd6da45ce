// The search, and what can go wrong between a full room and the first turn.

#include "config/config.h"
#include "match/match_making.h"
#include "platform/rooms/client.h"
#include "play/match/match_scenario.h"

namespace lumen::test {
namespace {

// The helpers single out the stretch of setup after the room has filled, where most of these tests
// interfere, and the two ways out of it: a win by leave or a return to the menu.
class Searching : public MatchScenario {
 protected:
  static bool IsInRoom(Phone& phone) {
    return phone.Run([] { return Game().IsInRoom(); });
  }

  static void AwaitFullRoom(Phone& phone) {
    phone.WaitUntil([] { return Game().state == GameState::setupRoom; });
  }

  // Holds a phone in the setup by answering its profile requests late, which gives the opponent
  // time to leave meanwhile.
  static void DelaySaves(Phone& phone) { phone.FailRequests("/profile/", {.replyDelay = 1}); }

  // The phone must still be before its result page. The winner ends 50 coins above the start, so
  // the fee of 50 is more than made up.
  void ExpectWinByLeave(Phone& phone) {
    phone.WaitUntil([] { return GameManager::LastGameoverCondition() == EndGameCondition::leave; });
    AwaitPage(phone, UIState::gameResult);
    EXPECT_EQ(CoinsOf(phone), kStartingCoins + 50);
    phone.Tap("Footer/Back");
    AwaitPage(phone, UIState::mainmenu);
  }

  void ExpectBackInTheMenu(Phone& phone) {
    AwaitPage(phone, UIState::mainmenu, 5s);
    // The page alone does not show that the room has been left, nor that the phone stays out of
    // it.
    RunFor(0.2s);
    EXPECT_FALSE(IsInRoom(phone));
  }
};

TEST_F(Searching, AloneItGivesUpAfterTwoMinutesAndCostsNothing) {
  Phone& phone = StartPlayer();
  Search(phone, kEightBall);
  // Two seconds short of the limit the search must still be on. The next wait then allows 15
  // seconds for it to end.
  FastForward(118s);
  EXPECT_EQ(PageOf(phone), UIState::searchForGame);
  AwaitPage(phone, UIState::mainmenu, 15s);
  EXPECT_EQ(StandingOf(phone), Standing());
}

TEST_F(Searching, ItCanBeCancelledAndBegunAgain) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one}, kEightBall);
  one.Tap("Footer/Back");
  AwaitPage(one, UIState::mode_1v1, 5s);
  RunFor(0.2s);
  EXPECT_FALSE(IsInRoom(one));
  one.Tap("Footer/Back");
  AwaitPage(one, UIState::mainmenu, 5s);
  // The phone that cancelled now searches second, so it has to find the other's room. Its coins
  // show one fee, not two.
  SearchInTurn({&other, &one}, kEightBall);
  AwaitMatch(one, other);
  EXPECT_EQ(CoinsOf(one), kStartingCoins - 50);
}

TEST_F(Searching, ItConnectsFirstWhenItHasTo) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one}, kEightBall);
  one.SeverRoomConnection();
  AwaitPage(one, UIState::mainmenu);
  // The seat that is being kept would pass for an opponent.
  RunFor(SeatKeptFor(one) + 1s);

  // The slow network keeps the connecting popup up long enough to be cancelled. The delay is
  // lifted before the search that has to succeed.
  one.SetNetworkDelay(1s);
  Search(one, kEightBall);
  one.Tap("ConnectingPopup/Cancel");
  AwaitPage(one, UIState::mainmenu);
  one.SetNetworkDelay(0s);
  SearchInTurn({&one, &other}, kEightBall);
  AwaitMatch(one, other);
}

TEST_F(Searching, ThePublishedRackHoldsAfterItsCreatorHasLeft) {
  Phone& creator = StartPlayer();
  Phone& heir = StartPlayer();
  Phone& last = StartPlayer();
  SearchInTurn({&creator, &heir}, kEightBall);
  creator.Run([] { Game().QuitRoom(); });
  SearchInTurn({&last}, kEightBall);
  // Neither of the two phones left had opened the room, yet both must show the same table.
  auto [first, second] = AwaitMatch(heir, last);
  EXPECT_EQ(first.RawTable(), second.RawTable());
}

TEST_F(Searching, ABreakPlayedBeforeTheOtherPhoneIsReadyWaitsForIt) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one, &other}, kEightBall);
  // Only one reply is held back, which keeps this phone on the search page while the other breaks.
  other.FailRequests("/profile/", {.replyDelay = 2.5}, 1);
  ScriptedPlayer breaker(*this, one);
  breaker.Break();
  // Without this the test could pass with both phones ready, and would prove nothing about the
  // wait.
  ASSERT_EQ(PageOf(other), UIState::searchForGame);
  const auto [first, second] = AwaitMatch(one, other);
  EXPECT_EQ(first.RawTable(), second.RawTable());
}

TEST_F(Searching, AnOpponentGoneBeforeTheSeatsAreBoundLoses) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one, &other}, kEightBall);
  // Slows the phone that stays, so that the other is gone before the setup here is done.
  DelaySaves(one);
  AwaitFullRoom(other);
  other.Run([] { Game().QuitRoom(); });
  ExpectWinByLeave(one);
}

TEST_F(Searching, APlayerWhoseFeeCannotBeSavedGoesBackAndTheOtherWins) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  other.AllowError("API : Post");
  SearchInTurn({&one, &other}, kEightBall);
  // The refusal comes late on purpose: the full room has to be seen before the failed save sends
  // the player back.
  other.FailRequests("/profile/", {.kind = HttpFault::Kind::refuse, .replyDelay = 0.5});
  AwaitFullRoom(other);
  ExpectBackInTheMenu(other);
  ExpectWinByLeave(one);
}

TEST_F(Searching, AnUnreadablePropertySendsThePlayerBack) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  // The first pass spoils a property of the room, the second one of the player. The second pass
  // also shows that both phones can search again after the first.
  for (const bool isOfRoom : {true, false}) {
    SearchInTurn({&one, &other}, kEightBall);
    other.Run(
        [](bool ofRoom) {
          const std::string garbage = "{";
          if (ofRoom) rooms::Client::Main().SetRoomProperties({{"room", garbage}});
          if (!ofRoom) rooms::Client::Main().SetPlayerProperties({{"profile", garbage}});
        },
        isOfRoom);
    // Both have read the properties before either leaves.
    ExpectBackInTheMenu(one);
    ExpectBackInTheMenu(other);
  }
}

// The steps are those of the test in which the opponent loses by leaving, but in a cup the one who
// stays goes back without a win.
TEST_F(Searching, ATournamentThatIsNoLongerFullIsAbandoned) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one, &other}, "Duel Cup");
  DelaySaves(one);
  AwaitFullRoom(other);
  other.Run([] { Game().QuitRoom(); });
  ExpectBackInTheMenu(one);
}

TEST_F(Searching, AModeWithAnUnknownTableIsPlayedOnThePresentOne) {
  Phone& phone = StartPlayer();
  // Changed in the phone's own configuration before the mode is chosen, so the practice game
  // starts from the unknown name.
  phone.Run([] { GameManager::Config().GetModeByName("Practice")->tableName = "No such table"; });
  phone.Tap("MainMenu/Practice");
  AwaitPractice(phone);
}

// The room service vouches for every member's account; a profile that names another is not played against.
TEST_F(Searching, AProfileInAnotherPlayersNameIsNotPlayedAgainst) {
  Phone& first = StartPlayer();
  Phone& second = StartPlayer();
  SearchInTurn({&first, &second}, kEightBall);
  second.Run(
      [](std::string id) {
        // A copy of the player's real profile with nothing but the id changed, so that the id
        // alone can be the reason for turning it down. The id used is the first player's own.
        Profile forged = *Game().profile;
        forged.client_id = id;
        rooms::Client::Main().SetPlayerProperties(forged.ToHashtable());
      },
      IdOf(first));
  ExpectBackInTheMenu(first);
  ExpectBackInTheMenu(second);
  // The first player did nothing wrong and must not have paid for the match that never began.
  EXPECT_EQ(CoinsOf(first), kStartingCoins);
}

}  // namespace
}  // namespace lumen::test
