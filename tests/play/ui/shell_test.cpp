// The page switch, the back order, the frame and the popups.

#include <gmock/gmock.h>

#include "platform/widgets/button.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/play_test.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"
#include "ui/ui_popup_manager.h"

namespace lumen::test {
namespace {

// Starts each test at the main menu and drives the shell from two sides: taps and the back key go
// through the phone, while lambdas given to Run reach the managers and the profile inside it. Time
// passes only as the test lets it, so RunFor stands between an action that moves something and the
// check of its outcome. Callbacks leave their words in a shared journal, whose order shows what
// ran first.
UIManager& Ui() { return *UIManager::instance; }
UIPopupManager& Popups() { return *Ui().popup; }

// What the callbacks in a phone have done.
std::string journal;

// The word is captured by value, since the callback runs long after this call. The space after
// each word keeps them apart: Note("ok") and then Note("closed") leave "ok closed ".
std::function<void()> Note(const std::string& word) {
  return [word] { journal += word + " "; };
}

class Shell : public PlayTest {
 protected:
  std::string Journal() {
    return phone.Run([] { return journal; });
  }

  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(Shell, EachLobbyPageIsLeftByItsButtonAndByEscape) {
  const std::pair<const char*, UIState> ways[] = {{"OneOnOne/Play", UIState::mode_1v1},
                                                  {"NineBall", UIState::mode_9ball},
                                                  {"Tournaments", UIState::mode_tournoment},
                                                  {"NoGuideline", UIState::mode_noguidline},
                                                  {"More", UIState::submenu}};
  for (const auto& [entry, page] : ways) {
    // Each round must end on the main menu, because the next one taps its entry there: five
    // entries left in two ways make ten round trips.
    for (const bool byKey : {false, true}) {
      phone.Tap(entry);
      EXPECT_EQ(PageOf(phone), page) << entry;
      EXPECT_FALSE(phone.Shows("MainMenu")) << entry;
      // Until the footer has slid in, the back key has no arrow to follow.
      RunFor(0.3s);
      byKey ? phone.Back() : phone.Tap("Footer/Back");
      EXPECT_EQ(PageOf(phone), UIState::mainmenu) << entry;
    }
  }
}

TEST_F(Shell, EscapeClosesAPopupBeforeItLeavesThePageAndNeverPassesAMessage) {
  phone.Tap("NineBall");
  phone.Tap("ModeCard/Play");
  RunFor(0.3s);
  phone.Back();
  EXPECT_FALSE(phone.Shows("BetChooser"));
  EXPECT_EQ(PageOf(phone), UIState::mode_9ball);

  // Were the key passed on to the page, it would lead to the main menu, as the entry was tapped
  // there.
  phone.Run([] { Popups().ShowNotice("", "Read me"); });
  RunFor(0.3s);
  phone.Back();
  EXPECT_EQ(PageOf(phone), UIState::mode_9ball);
}

// English reads from the left, so Stay lies left of Leave; Farsi reads from the right, so they
// trade places. The popup stays open throughout, so an open popup must follow the change of
// language too.
TEST_F(Shell, APopupsFirstChoiceIsTheOneReadFirstInEitherLanguage) {
  const auto stayIsOnTheRight = [this] {
    return phone.Locate("LeaveGamePopup/Stay").x > phone.Locate("LeaveGamePopup/Leave").x;
  };
  phone.Run([] { Ui().ShowLeaveGamePopup(); });
  EXPECT_FALSE(stayIsOnTheRight());
  SetLanguage(phone, Languege::fa);
  RunFor(0.1s);
  EXPECT_TRUE(stayIsOnTheRight());
  SetLanguage(phone, Languege::eng);
  RunFor(0.1s);
  EXPECT_FALSE(stayIsOnTheRight());
}

TEST_F(Shell, TheTableHidesTheFrameAndIsLeftOnlyThroughTheQuestion) {
  // This leaves the back key a jump to take, which the table must not follow.
  phone.Tap("More");
  phone.Tap("Footer/Back");
  phone.Tap("Practice");
  WaitForPage(*this, phone, UIState::ingame);
  // Shown for two seconds, the notice is still up when the picture is taken half a second later.
  phone.Run([] { Popups().ShowIngameNotice("You have the cue ball in hand", 2); });
  RunFor(0.5s);
  phone.Photograph("lobby/match_notice");
  EXPECT_FALSE(phone.CanTap("Footer/Settings") || phone.CanTap("Header/Coins"));
  phone.Back();
  EXPECT_EQ(PageOf(phone), UIState::ingame);

  // Leaving takes two steps: this raises the question, and only the Leave button of its popup
  // leads to the main menu.
  phone.Tap("Leave game");
  phone.WaitFor("Are you sure you wish to leave ?");
  phone.Tap("LeaveGamePopup/Leave");
  WaitForPage(*this, phone, UIState::mainmenu);
  EXPECT_TRUE(phone.CanTap("Footer/Settings"));
}

TEST_F(Shell, TheBackOrderIsAStackOfJumps) {
  phone.Run([] {
    const auto press = [](Shortcut goTo) {
      SceneObject& button = Scene::Add("Button");
      Ui().backOrderList.push_back({.button = button, .goTo = goTo});
      Ui().ChekButtonWithBackOrderList(button);
    };
    for (const Shortcut goTo : {Shortcut::oneVOneMods, Shortcut::nineModes, Shortcut::nineModes}) press(goTo);
    // The newest jump is taken first, and two equal ones in a row count as one. So the first
    // escape leads to nine ball, the second to one on one, and the third changes nothing.
    for (const UIState page : {UIState::mode_9ball, UIState::mode_1v1, UIState::mode_1v1}) {
      Ui().OnEscape();
      EXPECT_EQ(Ui().state, page);
    }

    press(Shortcut::mainmenu);
    // With this on top, escape must not reach the jump to the main menu beneath it.
    press(Shortcut::none);
    Ui().OnEscape();
    EXPECT_EQ(Ui().state, UIState::mode_1v1);
  });
}

TEST_F(Shell, AnUnknownPageNameLeadsToTheMainMenu) {
  phone.ExpectError("Cannot cast enum value: nowhere");
  phone.Run([] {
    // The case of the letters does not matter. That this switch worked shows in lastState below,
    // after the unknown name has led on to the main menu.
    Ui().Switch("SUBMENU");
    Ui().Switch("nowhere");
    EXPECT_EQ(Ui().state, UIState::mainmenu);
    EXPECT_EQ(Ui().lastState, UIState::submenu);
  });
}

TEST_F(Shell, TheHeaderCountsOnlyWhatChangedAndSurvivesARankWithoutABadge) {
  phone.Run([] {
    Profile& profile = *GameManager::instance->profile;
    profile.coin = 5'000'000'001;
    profile.cash = 77;
    // The first flag stands for the coins and the second for the cash. The coins therefore count
    // up to their new amount, which is too large for 32 bits, while the cash still reads 20
    // although the profile holds 77.
    Ui().OnTakeSuccess(true, false);

    const std::string badge = Ui().playerRankIcon->SpriteName();
    // No badge belongs to this rank. The icon keeps the one it had, and the name must change all
    // the same.
    profile.rank = -5;
    profile.name = "Unranked";
    Ui().UpdateUI(GameManager::instance->profile);
    EXPECT_EQ(Ui().playerRankIcon->SpriteName(), badge);
  });
  RunFor(0.2s);
  // Caught on the way, the count shows neither the old amount nor the new one.
  EXPECT_THAT(phone.TextOf("Header/Coins"), testing::Not(testing::AnyOf("1 000", "5 000 000 001")));
  RunFor(0.5s);
  EXPECT_EQ(phone.TextOf("Header/Coins"), "5 000 000 001");
  EXPECT_EQ(phone.TextOf("Header/Cash"), "20");
  EXPECT_EQ(phone.TextOf("PlayerName"), "Unranked");
}

TEST_F(Shell, OfflineOnlyPracticeIsOpenUntilThePlayerReconnects) {
  phone.Run([] {
    Ui().Switch(UIState::shop);
    GameManager::instance->Disconnect();
  });
  WaitForPage(*this, phone, UIState::mainmenu);
  EXPECT_TRUE(phone.CanTap("Practice"));
  EXPECT_FALSE(phone.CanTap("OneOnOne/Play"));

  phone.Tap("NineBall/Offline");
  EXPECT_TRUE(phone.Sees("cannot reach its server"));
  // The popup is still open from the tap; the new cause must replace its text, not join it.
  phone.Run([] { Ui().ShowOfflinePopup(true, rooms::DisconnectCause::serverFull); });
  EXPECT_TRUE(phone.Sees("Every table is taken"));
  EXPECT_FALSE(phone.Sees("cannot reach its server"));
  phone.Tap("NoNetworkPopup/Close");

  phone.Tap("Reconnect");
  WaitForMainMenu(phone);
  EXPECT_FALSE(phone.Shows("Reconnect"));
  phone.Tap("NineBall");
}

TEST_F(Shell, NestedFocusesEachTakeTheirBlockerAway) {
  const Vector2 before = phone.Locate("Entries/Shop");
  phone.Run([] {
    Ui().FocusIn(Scene::Find("Entries")->Find("Shop"), 45);
    Ui().FocusIn(Scene::Find("OneOnOne"));
    // A focused object is moved under a panel of its own, so the depth is read from its parent.
    EXPECT_EQ(Scene::Find("OneOnOne")->Parent()->Get<Panel>()->depth, 1);
  });
  RunFor(0.1s);
  EXPECT_FALSE(phone.CanTap("Practice"));
  phone.Run([] { Ui().FocusOut(); });
  // One FocusOut ends one of the two focuses, so one blocker is left. The page switch below ends
  // the other and puts the shop's entry back where it was.
  EXPECT_EQ(phone.Count("FocusBlocker"), 1);

  phone.Run([] { Ui().Switch(UIState::mainmenu); });
  EXPECT_EQ(phone.Count("FocusBlocker"), 0);
  EXPECT_EQ(phone.Locate("Entries/Shop"), before);
}

TEST_F(Shell, AMarketWithItsOwnReviewPromptGetsOneRequestAtATime) {
  phone.Run([] {
    // The assignment runs from right to left and sets both the first store's market and the chosen
    // one.
    lumen::Services::setting().market = lumen::Services::setting().stores.front().market = Market::google;
    Ui().ShowRatePopup();
    Ui().ShowRatePopup();
  });
  RunFor(0.3s);
  EXPECT_THAT(phone.DeviceJournal(), testing::Contains("review prompt").Times(1));
  EXPECT_FALSE(phone.Shows("RatePopup"));
}

TEST_F(Shell, TheNewestMessageTakesThePopupAndItsButtonRunsBeforeItCloses) {
  phone.Run([] {
    Popups().ShowNotice("First", "one", Note("first"));
    // This takes over the popup while the first message is still open. Neither the text nor the
    // callback of the first may survive: the popup holds just "two" and "Ok", and the journal
    // lacks "first".
    Popups().ShowPopup(false, {.msg = "two", .okBtn = true, .onOk = Note("ok"), .onClose = Note("closed")});
  });
  phone.Locate("MessagePopup/Ok");
  EXPECT_THAT(phone.TextsIn("MessagePopup"), testing::ElementsAre("two", "Ok"));
  phone.Tap("MessagePopup/Ok");
  EXPECT_EQ(Journal(), "ok closed ");
  phone.Tap("More");
}

TEST_F(Shell, AMessageShowsAfterAPageSwitchCutAnotherShort) {
  phone.Run([] {
    Popups().ShowPopup(false, {.msg = "Cut short", .cancelBtn = true});
    Popups().CloseNotice();
    // The switch comes in the same call as the close, before the popup has had time to finish
    // closing. The next message must still appear and answer its button.
    Ui().Switch(UIState::submenu);
  });
  RunFor(0.5s);
  phone.Run([] { Popups().ShowNotice("", "Next one", Note("read")); });
  RunFor(0.3s);
  EXPECT_TRUE(phone.Sees("Next one"));
  phone.Tap("MessagePopup/Cancel");
  EXPECT_EQ(Journal(), "read ");
}

TEST_F(Shell, AMessageRaisedByTheButtonOfAnotherStaysOpen) {
  // A button's callback runs before its popup closes, so "Answer" is raised while "Question" is
  // still on its way out. That closing must not take the new message with it.
  phone.Run([] { Popups().ShowNotice("", "Question", [] { Popups().ShowNotice("", "Answer"); }); });
  phone.Tap("MessagePopup/Cancel");
  RunFor(0.5s);
  EXPECT_TRUE(phone.Sees("Answer"));
}

TEST_F(Shell, StackedMessagesLieOneAboveAnotherAndAreThrownAway) {
  phone.Run([] {
    for (const char* word : {"lower", "upper"}) {
      // With true, each message gets a popup of its own instead of replacing the one before.
      Popups().ShowPopup(true, {.msg = word, .okBtn = true, .onOk = Note(word)});
    }
    EXPECT_EQ(Popups().stackInstantiated.back()->panel->depth, 103);
  });
  // Counts the popups left after each tap. The upper one lies on top and takes the first tap,
  // hence "upper lower " in the journal.
  for (int left = 1; left >= 0; --left) {
    phone.Tap("StackedPopup/Ok");
    RunFor(0.3s);
    EXPECT_EQ(phone.Count("StackedPopup"), left);
  }
  EXPECT_EQ(Journal(), "upper lower ");
  EXPECT_TRUE(phone.Run([] { return Popups().stackInstantiated.empty(); }));
}

TEST_F(Shell, NoticesTakeTurnsAndAPageSwitchDropsThem) {
  phone.Run([] {
    Popups().ShowIngameNotice("Brief", 1);
    // Waits behind "Brief", which has its second to itself, and then stays until something removes
    // it.
    Popups().ShowIngameNotice("Staying", UIPopupManager::kStay);
  });
  RunFor(0.9s);
  EXPECT_TRUE(phone.Sees("Brief"));
  RunFor(3s);
  EXPECT_TRUE(phone.Sees("Staying"));

  phone.Run([] {
    // Queued behind a notice that does not end by itself, this one would come up next if the
    // switch cleared only the notice on show.
    Popups().ShowIngameNotice("Dropped", 5);
    Ui().Switch(UIState::submenu);
  });
  RunFor(0.3s);
  EXPECT_FALSE(phone.Sees("Staying") || phone.Sees("Dropped"));
}

}  // namespace
}  // namespace lumen::test
