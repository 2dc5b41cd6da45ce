/*
 * Tests the leaderboards and the quick chat by tapping through the screens of one or two phones.
 * Other players and clubs are written straight into the backend's store, so a page has to fetch
 * them before it can show them. The tests read the result from the screen and count requests to
 * tell a fetched board from one already held. Where a tap would not do, they set game state or
 * call its handlers inside phone.Run.
 */
#include "platform/rooms/view.h"
#include "platform/widgets/picture.h"
#include "play/social/social_test.h"
#include "profile/challenge_item.h"
#include "servicelib/download_manager.h"
#include "session/clock.h"
#include "social/leaderboard.h"
#include "social/social_manager.h"
#include "social/ui_leaderboard.h"

namespace lumen::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class Boards : public SocialTest {
 protected:
  // Waits a fixed time instead of for a row, because some tests open a board whose load hangs or
  // fails.
  void Open(Phone& phone) {
    phone.Tap("Entries/Leaderboard");
    RunFor(0.5s);
  }
};

TEST_F(Boards, RankPlayersAndClubsAndLeadBackToTheMenu) {
  Phone& phone = StartVeteran("Ada");
  AddClub({.name = "Larks"}, AddPlayer("Top", 1'234'567, 2'000'000));
  for (const int score : {900, 800}) AddPlayer("Rival", score);
  AddClub({.name = "Owls"}, IdOf(phone));
  // Owls was stored while the phone was already running, so the club page is visited before the
  // board and the profile are expected to name it.
  OpenClubs(phone);
  phone.Back();
  // With 700 points Ada comes after Top and the rivals with 900 and 800, hence place 4 of 4 rows.
  phone.Run([] { GameManager::instance->profile->score = 700; });

  Open(phone);
  EXPECT_EQ(phone.Count("Row"), 4);
  EXPECT_THAT(phone.TextsIn(Target("Row").Nth(0)), IsSupersetOf({"1", "Top"}));
  EXPECT_THAT(phone.TextsIn("OwnRow"), IsSupersetOf({"4", "Ada", "700"}));
  EXPECT_THAT(phone.TextsIn("Summary"), IsSupersetOf({"Weekly", "50", "25", "10"}));
  EXPECT_EQ(phone.TextOf("Summary/TimeLeft"), phone.Run([] { return Clock::TimeToWeekend(); }));

  phone.Tap("OwnRow");
  RunFor(0.3s);
  EXPECT_THAT(phone.TextsIn("RelatedProfile"), IsSupersetOf({"Ada", "Owls"}));
  phone.Back();

  phone.Tap("ClubBoard");
  phone.WaitFor("Club Leaderboard");
  EXPECT_THAT(phone.TextsIn("OwnRow"), IsSupersetOf({"2", "Owls", "1/50", "700"}));
  phone.Back();
  EXPECT_TRUE(phone.Sees("Rival"));
  // Both boards have been shown by now, so the club board must come from the reply that filled the
  // players' board. Only the change to the daily board asks again.
  EXPECT_EQ(phone.Requests("/leaderboard/").size(), 1u);

  phone.Run([] { UIManager::instance->ShowLeaderboard("weekly", "daily"); });
  phone.WaitFor("Daily");
  EXPECT_EQ(phone.Requests("/leaderboard/").size(), 2u);
  phone.Back();
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  EXPECT_FALSE(phone.Shows("LeaderboardPage"));
}

TEST_F(Boards, OpenAgainAfterWhateverEndedALoad) {
  Phone& phone = StartSignedIn();
  AddPlayer("Top", 900);
  // Demands exactly one new request, which a leftover loading flag or a kept board would prevent.
  // It ends with Back, so each case starts from the menu.
  const auto expectAFreshBoard = [&] {
    const auto asked = phone.Requests("/leaderboard/").size();
    Open(phone);
    EXPECT_EQ(phone.Requests("/leaderboard/").size(), asked + 1);
    EXPECT_TRUE(phone.Sees("Top"));
    EXPECT_FALSE(phone.Shows("LeaderboardPage/Loading"));
    phone.Back();
  };

  phone.FailRequests("/leaderboard/", {.kind = HttpFault::Kind::swallow}, 1);
  Open(phone);
  phone.Minimize();
  phone.Restore();
  WaitForMainMenu(phone);
  expectAFreshBoard();

  // The reply comes 2 seconds late and the test waits 2.5 in all, so it arrives after the page was
  // closed and must not bring it back.
  phone.FailRequests("/leaderboard/", {.replyDelay = 2}, 1);
  Open(phone);
  phone.Back();
  RunFor(2s);
  EXPECT_FALSE(phone.Shows("LeaderboardPage"));
  expectAFreshBoard();

  // An avatar without its keys makes the reply unreadable.
  Store().Run("UPDATE accounts SET avatar = '{}' WHERE name = 'Top'");
  Open(phone);
  // After an unreadable reply neither the loading flag nor partly read data may remain, as either
  // could stand in the way of the next load.
  EXPECT_FALSE(
      phone.Run([] { return Leaderboard::instance->loadInProgress || Leaderboard::instance->boardData; }));
  phone.Back();
  Store().Run("UPDATE accounts SET avatar = 'null' WHERE name = 'Top'");
  expectAFreshBoard();

  Open(phone);
  // Calls the midnight handler directly instead of moving the clock. An open board must give way
  // to the menu and be fetched anew.
  phone.Run([] { Clock::onMidnight(); });
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  expectAFreshBoard();
}

TEST_F(Boards, ALatePictureLandsOnlyOnItsOwnersRow) {
  Phone& phone = StartSignedIn();
  Open(phone);
  phone.Run([] {
    UILeaderboard& board = *UIManager::instance->leaderboard;
    BoardMember first{.client_id = "1"};
    BoardMember second{.client_id = "2"};
    first.avatar->iconLink = "http://127.0.0.1:1/first.png";
    second.avatar->iconLink = "http://127.0.0.1:1/second.png";
    // Both lists are generated before any picture arrives. Row 0 passes from player 1 to player 3
    // while row 1 stays with player 2, so only row 1 may show its picture.
    board.Generate({first, second}, {}, false);
    board.Generate({BoardMember{.client_id = "3"}, second}, {}, false);
    // Finishes the downloads by hand. The loop walks the live queue, which is therefore emptied
    // only afterwards.
    for (const auto& download : DownloadManager::Instance()->queue) download->onDownloaded(nullptr);
    DownloadManager::Instance()->Clear();
    EXPECT_FALSE(board.rows.generated[0]->downloadedAvatar->object().IsActive());
    EXPECT_TRUE(board.rows.generated[1]->downloadedAvatar->object().IsActive());
  });
}

// Names stored before the backend kept them to one line, with line breaks and control characters, show on
// one line in every list of other players: the boards, the club and its members, and the challenge hall.
TEST_F(Boards, NamesStoredOverSeveralLinesShowOnOne) {
  // Breaks and control characters at the ends vanish and each inner one becomes a space: this name
  // shows as "Mal lory", and the club's, with \r and \n inside, as "Night  Owls" with two spaces.
  const std::int64_t rival = AddPlayer("\n\n\nMal\nlory\x01\n", 5'000);
  const std::int64_t club = AddClub({.name = "\x1bNight\r\nOwls\n\n"}, rival);
  const ChallengeItem posted{.client_id = std::to_string(rival), .schedule = {true, 0, 0, 24}};
  Store().Run("INSERT INTO challenges (account, record) VALUES (?, ?)", rival, CompactJson(posted.ToJson()));
  for (const Languege language : {Languege::eng, Languege::fa}) {
    const std::string suffix = language == Languege::fa ? "fa" : "en";
    Phone& phone = StartVeteran(language == Languege::fa ? "Ava" : "Ada", language);
    Enrol(club, IdOf(phone));
    // Looks for a fragment of either name and then compares the whole text. Without the seen flag,
    // a list that lacks both names would pass unchecked.
    const auto expectOneLine = [&phone](const std::string& where) {
      bool seen = false;
      for (const std::string& text : phone.Texts()) {
        if (text.find("Mal") == std::string::npos && text.find("Night") == std::string::npos) continue;
        seen = true;
        EXPECT_TRUE(text == "Mal lory" || text == "Night  Owls") << where << ": " << text;
      }
      EXPECT_TRUE(seen) << where;
    };

    Open(phone);
    expectOneLine("board");
    phone.Photograph("social/stored_names_board_" + suffix);
    phone.Back();
    OpenClubs(phone);
    expectOneLine("club");
    phone.Photograph("social/stored_names_club_" + suffix);
    phone.Tap("ClubScreen/TopBar/Back");
    phone.Tap("Entries/Challenges");
    RunFor(0.3s);
    expectOneLine("hall");
    phone.Photograph("social/stored_names_hall_" + suffix);
    phone.Close();
  }
}

class QuickChat : public SocialTest {
 protected:
  void Say(Phone& phone, const std::string& phrase) {
    phone.Tap("ChatButton");
    phone.Tap("ChatList/" + phrase);
    RunFor(0.5s);
  }
};

TEST_F(QuickChat, ABoughtPhraseReachesTheOpponentUnlessChatIsOff) {
  Phone& ada = StartVeteran("Ada");
  Phone& ben = StartVeteran("Ben");
  ada.Tap("More");
  ada.Tap("Community");
  ada.Tap("Chat packs");
  ada.Tap(Target("Buy").Near("Table Talk"));
  // A veteran starts with 6000 coins, the sum the refund tests for clubs return to, so the pack
  // cost 300.
  EXPECT_EQ(CoinsOf(ada), 5700);
  EXPECT_EQ(ada.Count("InUse"), 2);
  // There is nobody to hear it yet.
  ada.Run([] { SocialManager::instance->ShowChat("Hello?"); });
  RunFor(0.5s);
  // Restarting before the match means that the purchase must outlast the session for its phrase to
  // be on the list.
  ada.Restart();
  WaitForMainMenu(ada);

  StartMatch(ada, ben);
  Say(ada, "Chalk up!");
  EXPECT_EQ(ada.TextOf("MySeat/ChatBalloon"), "Chalk up!");
  EXPECT_EQ(ben.TextOf("OpponentSeat/ChatBalloon"), "Chalk up!");
  EXPECT_FALSE(ada.Sees("Good luck!"));

  // A phrase from anybody but the opponent is dropped; here, Ben's own.
  ben.Run([] {
    rooms::View& view = *SocialManager::instance->object().Get<rooms::View>();
    // This target sends the call back to its sender too. Ada gets it from her opponent and shows
    // it; Ben gets it from himself and must not.
    view.Call("ShowChatOpponent", rooms::Target::allViaServer, std::string("Psst"));
  });
  RunFor(0.5s);
  EXPECT_TRUE(ada.Sees("Psst"));
  EXPECT_FALSE(ben.Sees("Psst"));

  // Only Ben's option changes and Ada still sends, so the phrase has to be stopped on the
  // receiving side.
  ben.Run([] { GameManager::instance->options.disableIngameChats = true; });
  Say(ada, "Oops!");
  EXPECT_FALSE(ben.Sees("Oops!"));
}

TEST_F(QuickChat, BothWaysToTheChannelOpenTheBrowser) {
  Phone& phone = StartSignedIn();
  phone.Tap("More");
  phone.Tap("Community");
  phone.Tap("Our channel");
  WaitForMainMenu(phone);
  phone.Tap("Footer/Channel");
  // The matcher also checks the order: the community page's link first, then the footer's.
  EXPECT_THAT(phone.OpenedUrls(),
              ElementsAre("https://lumenpool.example/community", "https://lumenpool.example/fa/community"));
}

}  // namespace
}  // namespace lumen::test
