// The challenge hall and the popup of an incoming challenge.

#include <gmock/gmock.h>

#include "config/config.h"
#include "device/push_setup.h"
#include "match/room.h"
#include "platform/widgets/scroll_view.h"
#include "play/social/social_test.h"
#include "session/clock.h"
#include "support/looks.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/ui_hall.h"

namespace lumen::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Used inside lambdas given to Phone::Run, so that UIManager::instance is the one of the phone
// under test.
UIHall& TheHall() { return *UIManager::instance->hall; }

// The title and the body of the last push that a phone has heard.
using PushTexts = std::pair<std::string, std::string>;
PushTexts lastPush;

// Hours move by the viewer's offset minus the owner's. With 3 and 0, 9 to 17 becomes 6 to 14; with
// 0 and 4, 18 to 23 becomes 22 to 27, which wraps to 3. An end that falls on midnight is shown as
// 24, not 0.
TEST(HourWindow, MovesToTheViewersClockAndOverMidnight) {
  struct Case {
    int from, to, ownersOffset, viewersOffset, shownFrom, shownTo, lastHourIn, firstHourOut;
  };
  for (const Case& c : {Case{9, 17, 3, 3, 9, 17, 16, 17}, Case{9, 17, 3, 0, 6, 14, 13, 14},
                        Case{18, 23, 0, 4, 22, 3, 2, 3}, Case{1, 5, 5, 0, 20, 24, 23, 0}}) {
    // The cast is needed because braces refuse to narrow an int variable to a float.
    const HourWindow window({true, static_cast<float>(c.ownersOffset), c.from, c.to}, c.viewersOffset);
    EXPECT_EQ(std::pair(window.From(), window.To()), std::pair(c.shownFrom, c.shownTo));
    // The window is half open: its first hour belongs to it, its end does not. For 22 to 3 the
    // hours 22 and 2 are in, while 3 and 21 are out.
    EXPECT_TRUE(window.Contains(c.shownFrom) && window.Contains(c.lastHourIn)) << c.shownFrom;
    EXPECT_FALSE(window.Contains(c.firstHourOut) || window.Contains(c.shownFrom - 1)) << c.shownFrom;
  }
}

TEST(HourText, ReadsAsTheChooserOffersTheHours) {
  // An hour above 12 loses 12 and reads as PM, so 13 is "1 PM" and 24 is "12 PM", while 12 itself
  // stays "12 AM". The hours test further down relies on this when it picks an end hour.
  const std::tuple<int, const char*, const char*> cases[] = {
      {0, "0 AM", "0 صبح"},         {9, "9 AM", "9 صبح"},           {12, "12 AM", "12 صبح"},
      {13, "1 PM", "1 بعد از ظهر"}, {23, "11 PM", "11 بعد از ظهر"}, {24, "12 PM", "12 بعد از ظهر"}};
  for (const auto& [hour, english, persian] : cases) {
    EXPECT_EQ(HourText(hour, false), english) << hour;
    EXPECT_EQ(HourText(hour, true), persian) << hour;
  }
}

class Hall : public SocialTest {
 protected:
  // The phones' clocks say noon.
  std::int64_t Post(std::int64_t player, int from = 0, int to = 24) {
    // Writes the post straight into the backend's store, past the hall's own Post button. The
    // default window of 0 to 24 includes noon, so such a post can be challenged; 20 to 24 does
    // not. The id is returned so that calls can be nested, as in AddHallWins(Post(id), 9).
    const ChallengeItem item{.client_id = std::to_string(player), .schedule = {true, 0, from, to}};
    Store().Run("INSERT INTO challenges (account, record) VALUES (?, ?)", player, CompactJson(item.ToJson()));
    return player;
  }

  // The 0.3 seconds let the page open and its first load succeed or fail before the caller looks
  // at it.
  void Enter(Phone& phone) {
    phone.Tap("Entries/Challenges");
    RunFor(0.3s);
  }

  // Returns right after the last tap without waiting for an answer. A caller that expects success
  // waits for SentMark; one that expects a failure runs some time first.
  static void ChooseEightBall(Phone& phone, const std::string& opponent) {
    phone.Tap(Target("Challenge").Near(opponent));
    phone.Tap("8ball");
    phone.Tap(Target("ModeChooser/Play").Near(kEightBall));
  }

  // `room` "" stands for the proper one.
  void Push(Phone& phone, const std::string& mode, const std::string& room = "") {
    // The strings go in as arguments of Run; the lambda captures nothing, like the others that
    // this file hands to a phone.
    phone.Run(
        [](std::string modeName, std::string roomName) {
          // The proper room is made from both ids, the challenger's "7" and this player's own, so
          // it has to be worked out on the phone that receives the push.
          const std::string proper = ChallengeRoom("7", GameManager::instance->profile->client_id);
          const ChallengeItem challenge{.client_id = "7",
                                        .name = "Maximiliana Wolfenstein",
                                        .room = roomName.empty() ? proper : roomName,
                                        .mode = modeName,
                                        .type = kHallChallenge};
          // Raises the push event by hand with the challenge as its data and no title or body, so
          // no second phone has to send anything.
          PushSetup::OnMessage({}, {}, {}, "", {}, challenge.ToSimpleJson().get<PushSetup::MessageData>());
        },
        mode, room);
    RunFor(0.4s);
  }

  static void ListenForPushes(Phone& phone) {
    phone.Run([] {
      // Title and body are optional, hence value_or; the remaining arguments are swallowed by the
      // pack. Each message overwrites the one before, so a test must subscribe before the push and
      // read the texts before the next one.
      PushSetup::OnMessage.Add([](const auto& title, const auto& body, const auto&...) {
        lastPush = {title.value_or(""), body.value_or("")};
      });
    });
  }

  static PushTexts LastPush(Phone& phone) {
    return phone.Run([] { return lastPush; });
  }

  // The gain is filed under a day number: kStartDate in seconds divided by the 86400 seconds of a
  // day.
  void AddHallWins(std::int64_t player, int wins) {
    Store().Run("INSERT INTO gains VALUES ('hall', ?, ?, ?)", kStartDate / 86400, player, wins);
  }

  static bool IsPending(Phone& phone) {
    return phone.Run([] { return GameManager::instance->isChallengeRequestPending; });
  }
};

TEST_F(Hall, OnePostsAnotherChallengesAndBothMeetInAPrivateRoom) {
  Phone& host = StartVeteran("Nora");
  Phone& guest = StartVeteran("Dariush");
  // Both phones listen from the start, because the guest is pushed too once the host accepts.
  for (Phone* phone : {&host, &guest}) ListenForPushes(*phone);
  Enter(host);
  EXPECT_TRUE(host.Sees("Nobody has posted"));
  host.Tap("Post");
  host.WaitFor("OwnRow");
  // A player's own post offers no button to challenge it.
  EXPECT_FALSE(host.Shows("OwnRow/Challenge"));

  Enter(guest);
  ChooseEightBall(guest, "Nora");
  guest.WaitFor("SentMark");
  host.WaitFor("You are challenged!");
  EXPECT_THAT(host.TextOf("ChallengePopup"), HasSubstr("Dariush 8 ball Standard 100"));
  EXPECT_THAT(host.DeviceJournal(), Contains("vibrate"));
  EXPECT_EQ(LastPush(host), PushTexts("Dariush Challenging You !", "8 ball:Standard with bet on 100 coins"));

  host.Tap("ChallengePopup/Accept");
  // The host's acceptance reaches the guest as a popup of its own, with Nora now named as the
  // challenger. Only after this second Accept does the test wait for the match.
  guest.Tap("ChallengePopup/Accept");
  EXPECT_EQ(LastPush(guest), PushTexts("Nora Challenging You !", "8 ball:Standard with bet on 100 coins"));
  AwaitMatch(host, guest);
  for (Phone* phone : {&host, &guest}) {
    EXPECT_TRUE(phone->Run([] { return GameManager::instance->room->Match->isChallenged; }));
    // The pending flag must be down again on both sides, or it would outlast the challenge it
    // belongs to.
    EXPECT_FALSE(IsPending(*phone));
  }
}

TEST_F(Hall, APlayerInIranIsChallengedInPersian) {
  Phone& host = StartVeteran("Nora");
  Phone& guest = StartVeteran("Dariush");
  ListenForPushes(host);
  host.Run([] {
    // Only the country changes, in the profile and in its data; the phone keeps its language. The
    // Persian push below therefore follows from the country.
    GameManager::instance->profile->country = GameManager::instance->profile->data.country = "IR";
    GameManager::instance->Save("test");
  });
  Enter(host);
  host.Tap("Post");
  host.WaitFor("OwnRow");
  Enter(guest);
  ChooseEightBall(guest, "Nora");
  host.WaitFor("ChallengePopup");
  EXPECT_EQ(LastPush(host),
            PushTexts("l شمارا به چالش دعوت کرد ! Dariush", "بازی 8 ball:Standard با جایزه 100 سکه"));
}

TEST_F(Hall, PortraitsOpenProfilesAndTheBoardIsKeptUntilTheWeekEnds) {
  // Rosa has a post and 9 wins, Kofi 2 wins and no post. That leaves Rosa's as the single
  // ChallengeRow whose portrait can be tapped.
  AddHallWins(Post(IdOf(StartVeteran("Rosa"))), 9);
  AddHallWins(AddPlayer("Kofi"), 2);
  Phone& phone = StartVeteran("Nora");
  // Nora's 4 wins are set on her phone and not added to the store here, yet the board must rank
  // her second, between 9 and 2.
  phone.Run([] { GameManager::instance->profile->data.hallWins = 4; });
  const auto expectRosasProfile = [&] {
    RunFor(0.3s);
    EXPECT_THAT(phone.TextsIn("RelatedProfile"), Contains("Rosa"));
    phone.Tap("RelatedProfile/Close");
  };
  // Returns how many leaderboard requests were made so far, not how many this opening made. An
  // unchanged total means that the board was shown from what the phone had kept.
  const auto reopenBoard = [&] {
    phone.Tap("Champions");
    RunFor(0.4s);
    EXPECT_EQ(phone.Count("HallBoard/Row"), 3);
    return phone.Requests("/leaderboard/").size();
  };
  Enter(phone);
  phone.Tap("ChallengeRow/Portrait");
  expectRosasProfile();

  EXPECT_EQ(reopenBoard(), 1u);
  EXPECT_THAT(phone.TextsIn(Target("HallBoard/Row").Nth(0)), IsSupersetOf({"Rosa", "9"}));
  EXPECT_THAT(phone.TextsIn("HallBoard/OwnRow"), IsSupersetOf({"2", "Nora", "4"}));
  phone.Tap(Target("HallBoard/Row").Nth(0));
  expectRosasProfile();
  phone.Tap("HallBoard/Close");
  EXPECT_EQ(reopenBoard(), 1u);

  // The end of the week closes an open board and drops its rows, so the next opening has to ask
  // the backend a second time.
  phone.Run([] { Clock::onWeekend(); });
  EXPECT_FALSE(phone.Shows("HallBoard"));
  EXPECT_EQ(reopenBoard(), 2u);
}

TEST_F(Hall, PostedHoursSurviveARestartAndCanBeWithdrawn) {
  Phone& phone = StartVeteran("Nora");
  const auto choose = [&phone](const std::string& list, const std::string& item) {
    phone.Tap(list);
    phone.Tap(list + "/Menu/" + item);
  };
  const auto hours = [&phone] {
    return phone.Run([] { return std::pair(TheHall().availablefrom, TheHall().availableto); });
  };
  Enter(phone);
  // The drag moves the start alone to 6 and leaves the end at 24; the hour list beside it must
  // follow.
  phone.Drag("Window/From", {64, 0});
  EXPECT_EQ(hours(), std::pair(6, 24));
  EXPECT_EQ(phone.TextOf("FromTime/Hour"), "6");

  choose("FromTime/Hour", "2");
  choose("FromTime/HalfDay", "PM");
  // No half of the day is chosen for the end: 24 already reads as "12 PM", so picking 6 keeps PM
  // and gives 18. For the start, 2 and then PM give 14.
  choose("ToTime/Hour", "6");
  EXPECT_EQ(hours(), std::pair(14, 18));
  // Refuses one request, so the first Post fails and the second tap shows that the button still
  // works afterwards.
  phone.FailRequests("fcm_token/", {.kind = HttpFault::Kind::refuse}, 1);
  phone.Tap("Post");
  phone.Tap("Post");
  phone.WaitFor("OwnRow");
  RunFor(0.3s);

  phone.Restart();
  WaitForMainMenu(phone);
  Enter(phone);
  EXPECT_EQ(hours(), std::pair(14, 18));
  // It is noon and the window is 14 to 18, so the player's own post is marked as not available.
  EXPECT_THAT(phone.TextOf("OwnRow"), HasSubstr("Not available"));
  EXPECT_FALSE(phone.Shows("ChallengeRow"));
  phone.Tap("Withdraw");
  phone.WaitFor("Nobody has posted");
  // Looks into the store, since an emptied page alone would not prove that the post is gone from
  // the backend.
  EXPECT_FALSE(Store().First("SELECT 1 FROM challenges"));
}

TEST_F(Hall, PagesSkipMalformedPostsAndStartAgainWithTheTab) {
  for (int index = 0; index < 24; ++index) Post(AddPlayer("Player " + std::to_string(index)));
  // An empty record lacks everything that a row needs. It takes up a place in the page that the
  // backend sends but must not be listed.
  Store().Run("INSERT INTO challenges (account, record) VALUES (?, '{}')", AddPlayer("Broken"));
  Phone& phone = StartVeteran("Nora");
  const auto listed = [&phone] { return phone.Run([] { return TheHall().receivedOrders.size(); }); };
  Enter(phone);
  phone.Tap("RequestsTab");
  phone.WaitFor("Nobody has challenged you");
  phone.Tap("OrdersTab");
  RunFor(0.3s);
  // The first page lists 19 rows, one short because of the broken post. Coming back from the other
  // tab must start the list anew; appending would leave it longer.
  EXPECT_EQ(listed(), 19);

  phone.Wheel("Orders/List", -60);
  RunFor(1s);
  const auto before = phone.Requests("challenge/").size();
  phone.Press({700, 200});
  phone.MoveTo({700, 500}, 0.3s);
  // The finger stays down for 4.5 seconds. However long the pull is held, it may cause one
  // request, which brings the missing 5 rows: 19 + 5 = 24.
  RunFor(4.5s);
  phone.Release();
  EXPECT_EQ(listed(), 24);
  EXPECT_EQ(phone.Requests("challenge/").size(), before + 1);
}

TEST_F(Hall, AChallengeThatCannotBeSentLeavesNoMark) {
  const std::int64_t rosa = Post(AddPlayer("Rosa"));
  Post(AddPlayer("Night Owl"), 20, 24);
  Phone& phone = StartVeteran("Nora");
  const auto isClean = [&phone] { return phone.Run([] { return TheHall().sendedRequests.empty(); }); };
  Enter(phone);
  EXPECT_FALSE(phone.CanTap(Target("Challenge").Near("Night Owl")));

  // Ten coins do not cover the fee of 100, so the shop popup opens in place of a sent challenge.
  SetWallet(phone, 10, 0);
  ChooseEightBall(phone, "Rosa");
  phone.Tap("CurrencyPopup/Close");
  SetWallet(phone, 500, 0);

  phone.FailRequests("fcm_token/", {.kind = HttpFault::Kind::refuse}, 1);
  ChooseEightBall(phone, "Rosa");
  RunFor(0.5s);
  // Covers both attempts so far, the one without enough coins and the one whose request was
  // refused.
  EXPECT_TRUE(isClean());

  // The post goes while the phone still lists it. The challenge then fails at the backend, and the
  // stale row has to disappear.
  Store().Run("DELETE FROM challenges WHERE account = ?", rosa);
  ChooseEightBall(phone, "Rosa");
  phone.WaitUntilGone("Rosa");
  EXPECT_TRUE(isClean());
}

TEST_F(Hall, AcceptingNeedsAKnownModeTheFeeAndTheRoomOfBoth) {
  Phone& phone = StartVeteran("Nora");
  // The fee of this mode is beyond the wallet, so Accept opens the currency popup.
  Push(phone, "Lumen Tower");
  phone.Tap("ChallengePopup/Accept");
  phone.Tap("CurrencyPopup/Close");
  Push(phone, "No such mode");
  EXPECT_THAT(phone.TextOf("Challenger"), testing::Not(HasSubstr("8 ball")));
  phone.Tap("ChallengePopup/Accept");
  // Accepting a mode that the game does not know leaves the challenge open, and Back then turns it
  // down with a rejection.
  EXPECT_TRUE(IsPending(phone));
  phone.Back();
  phone.WaitUntilGone("ChallengePopup");
  EXPECT_THAT(phone.DeviceJournal(), Contains(HasSubstr("rejected")));

  // This is not the room that the two ids give, so accepting it must end the challenge without
  // leaving the main menu.
  Push(phone, kEightBall, "7:8");
  phone.Tap("ChallengePopup/Accept");
  phone.WaitUntilGone("ChallengePopup");
  EXPECT_FALSE(IsPending(phone));
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
}

TEST_F(Hall, ClosesOnAFailedFirstLoadOnEscapeAndOffline) {
  Phone& phone = StartVeteran("Nora");
  // Just one request is refused, so the hall can be opened normally in the later steps.
  phone.FailRequests("challenge/", {.kind = HttpFault::Kind::refuse}, 1);
  Enter(phone);
  EXPECT_FALSE(phone.Shows("HallPage"));

  phone.Tap("Footer/Friends");
  phone.Tap("Champions");
  // Back closes one layer at a time, first the board and then the page under it.
  phone.Back();
  EXPECT_TRUE(phone.Shows("HallPage") && !phone.Shows("HallBoard"));
  phone.Back();
  EXPECT_FALSE(phone.Shows("HallPage"));

  Enter(phone);
  phone.Run([] { GameManager::IsConnect(false); });
  phone.WaitUntilGone("HallPage");
}

class HallPictures : public Hall, public testing::WithParamInterface<Look> {};

TEST_P(HallPictures, EveryScreen) {
  // At noon Kofi's 18 to 23 is closed and the other three windows are open, so the pictures hold
  // both kinds of row. Long and Persian names test the width of the rows.
  const std::int64_t kofi = Post(AddPlayer("Kofi", 0, 40, "avatar_kofi", "ng"), 18, 23);
  Post(AddPlayer("Maximiliana Wolfenstein", 0, 120, "avatar_queen", "de"), 9, 17);
  Post(AddPlayer("لیلا رستمی", 0, 12, "avatar_leila", "ir"));
  const std::int64_t rosa = Post(AddPlayer("Rosa", 0, 3, "avatar_rosa", "es"), 8, 22);
  AddHallWins(kofi, 12);
  AddHallWins(rosa, 3);
  Phone& phone = StartVeteran("Nora", GetParam().language, GetParam().Options());
  // The photograph comes before the check for cramped texts, so there is a picture to look at when
  // the check fails. `within` limits the check to one part of the screen.
  const auto check = [&](const std::string& name, const std::string& within) {
    RunFor(0.4s);
    phone.Photograph("hall/" + name + "_" + GetParam().name);
    EXPECT_THAT(phone.Run([](std::string root) { return CrampedTexts(root); }, within), IsEmpty()) << name;
  };
  // Needs the id of a started phone, but must be stored before Enter for the hall to find it. Its
  // record is empty, so the Requests tab cannot take Rosa's details from there.
  Store().Run("INSERT INTO challenge_requests (target, sender, record) VALUES (?, ?, '{}')", IdOf(phone),
              rosa);

  Enter(phone);
  phone.Tap("Post");
  phone.Tap(Target("Challenge").Near("Rosa"));
  check("games", "ModeChooser");
  phone.Tap("8ball");
  RunFor(0.4s);
  phone.Photograph(std::string("hall/modes_") + GetParam().name);
  phone.Tap("ModeChooser/Close");
  phone.Tap(Target("Challenge").Near("Rosa"));
  phone.Tap("9ball");
  phone.Tap("ModeChooser/Play");
  // For this game the stake is confirmed in a chooser of its own before the challenge is sent;
  // eight ball goes off with Play.
  phone.Tap("BetChooser/Confirm");
  phone.WaitFor("SentMark");
  check("orders", "HallPage");
  // The search is by account id, while the row that it finds shows the name.
  phone.Fill("SearchInput", std::to_string(kofi));
  phone.Tap("Search");
  phone.WaitFor("FoundRow");
  EXPECT_THAT(phone.TextOf("FoundRow"), HasSubstr("Kofi"));
  phone.Tap("RequestsTab");
  check("requests", "HallPage");
  EXPECT_TRUE(phone.CanTap(Target("Requests/Challenge")));
  phone.Tap("Champions");
  check("board", "HallBoard");
  phone.Tap("HallBoard/Close");
  Push(phone, kCallEveryPocket);
  check("incoming", "ChallengePopup");
}

// The look's name becomes the suffix of the test's name, so it has to be unique and may hold only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(EveryLook, HallPictures, testing::ValuesIn(kLooks),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace lumen::test
