// The back key on every page and popup of the lobby and the table: where each press lands.

#include <gmock/gmock.h>

#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/shop.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/play_test.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen::test {
namespace {

// For code that runs inside a phone, where the instance is that phone's own.
UIManager& Ui() { return *UIManager::instance; }

// A page reached from the main menu by tapping, and the pages that each press of the back key then shows.
struct PageWay {
  std::vector<std::string> taps;
  // One press of the back key per entry. A list may stop short of the main menu; what further
  // presses do is then not checked.
  std::vector<UIState> landings;
  // Looked for after the first press only; empty means there is nothing to look for.
  std::string shownFirst{};  // a part of the first page landed on that must show, such as a shop's section
};

// Where the back key leads depends on the way in and not only on the page. The shop opened by
// Header/Coins from the main menu returns there, but opened by Header/Cash from the one-on-one
// page it returns to that page first.
const PageWay kPageWays[] = {
    {{"OneOnOne"}, {UIState::mainmenu}},
    {{"OneOnOne/Play"}, {UIState::mainmenu}},
    {{"OneOnOne", "ModeCard/Play"}, {UIState::mode_1v1, UIState::mainmenu}},
    {{"NoGuideline", "ModeCard/Play"}, {UIState::mode_noguidline, UIState::mainmenu}},
    {{"Tournaments", "ModeCard/Play"}, {UIState::mode_tournoment, UIState::mainmenu}},
    {{"NineBall"}, {UIState::mainmenu}},
    {{"Tournaments"}, {UIState::mainmenu}},
    {{"NoGuideline"}, {UIState::mainmenu}},
    {{"Entries/Spin"}, {UIState::mainmenu}},
    {{"Entries/Leaderboard"}, {UIState::mainmenu}},
    {{"Entries/Clubs"}, {UIState::mainmenu}},
    {{"Footer/Settings"}, {UIState::mainmenu}},
    {{"More"}, {UIState::mainmenu}},
    {{"More", "AllGames"}, {UIState::submenu, UIState::mainmenu}},
    {{"More", "AllGames", "EightBall"}, {UIState::gameModeSelection, UIState::submenu, UIState::mainmenu}},
    {{"More", "AllGames", "NineBall"}, {UIState::gameModeSelection, UIState::submenu, UIState::mainmenu}},
    {{"More", "AllGames", "AllIn"}, {UIState::gameModeSelection, UIState::submenu}},
    {{"More", "AllGames", "CallPocket"}, {UIState::gameModeSelection, UIState::submenu}},
    {{"More", "Scratch"}, {UIState::submenu, UIState::mainmenu}},
    {{"More", "Scratch", "BoxesTab"}, {UIState::submenu}},
    {{"More", "SurpriseBoxes"}, {UIState::submenu, UIState::mainmenu}},
    {{"More", "Cues"}, {UIState::submenu, UIState::mainmenu}},
    {{"More", "Community"}, {UIState::submenu, UIState::mainmenu}},
    {{"Entries/Shop"}, {UIState::mainmenu}},
    {{"Entries/Shop", "Cues"}, {UIState::shop, UIState::mainmenu}},
    {{"Entries/Shop", "Coins"}, {UIState::shop}, "MainSection"},
    {{"Entries/Shop", "Cash"}, {UIState::shop}, "MainSection"},
    {{"Entries/Shop", "Social"}, {UIState::shop}, "MainSection"},
    {{"Entries/Shop", "AllPacks"}, {UIState::shop}, "MainSection"},
    {{"Entries/Shop", "Surprises"}, {UIState::shop, UIState::mainmenu}},
    {{"Entries/Shop", "Surprises", "Boxes"}, {UIState::shop}, "MainSection"},
    {{"Entries/Shop", "Surprises", "Scratch"}, {UIState::shop}, "MainSection"},
    {{"Header/Coins"}, {UIState::mainmenu}},
    {{"OneOnOne", "Header/Cash"}, {UIState::mode_1v1, UIState::mainmenu}},
};

// Something that lies over a page, the page it lies over, and what opens it: code before the taps, the taps
// from the main menu, code after them.
struct Cover {
  // The widget's name on screen. QuitPopup and MessagePopup are also recognised by it, as they are
  // opened or checked differently.
  std::string name;
  UIState page;
  std::vector<std::string> taps;
  // Null when the taps alone open it. Both functions run inside the phone.
  void (*open)() = nullptr;
  void (*prepare)() = nullptr;
};

// The box is both added to the manager and put in a slot on the main menu, so that a tap on Slot 0
// has something to open.
void GiveLockedBox() {
  BoxesManager& boxes = *Shop::instance->BoxesManager;
  const auto box = boxes.CreateBox(BoxType::bronze, "Harbour Club", ReceiveType::match, true);
  boxes.AddBox(box, "test");
  Ui().AddBoxToSlots(box, false);
}

// The table stands outside the test so that code inside a phone can reach a row by its index. The
// first row has neither taps nor code: the test opens it with the back key itself.
const Cover kCovers[] = {
    {"QuitPopup", UIState::mainmenu, {}},
    {"OwnProfile", UIState::mainmenu, {"Header/Player"}},
    {"FreeRewardsPage", UIState::mainmenu, {"Footer/Gift"}},
    {"HallPage", UIState::mainmenu, {"Entries/Challenges"}},
    {"HallPage", UIState::mainmenu, {"Footer/Friends"}},
    {"BoxPopup", UIState::mainmenu, {"Slot 0"}, nullptr, GiveLockedBox},
    {"BoxCuesPopup", UIState::mainmenu, {"Slot 0", "BoxPopup/Info"}, nullptr, GiveLockedBox},
    {"CurrencyPopup", UIState::mainmenu, {}, [] { Ui().OpenCurrencyPopup("coin"); }},
    {"MessagePopup", UIState::mainmenu, {}, [] { Ui().popup->ShowNotice("", "Read me"); }},
    {"RatePopup", UIState::mainmenu, {}, [] { Ui().ShowRatePopup(); }},
    {"NoNetworkPopup", UIState::mainmenu, {}, [] { Ui().ShowOfflinePopup(true); }},
    {"AchievementsPage", UIState::submenu, {"More", "Achievements"}},
    {"InventoryPopup", UIState::submenu, {"More", "Inventory"}},
    {"BetChooser", UIState::mode_9ball, {"NineBall", "ModeCard/Play"}},
    {"RulesView", UIState::mode_1v1, {"OneOnOne", "ShowRules"}},
    {"RewardsView", UIState::mode_1v1, {"OneOnOne", "ShowRewards"}},
    {"BoxRewardsPopup", UIState::shop, {"Entries/Shop", "Promotions", "Bundle/Rewards"}},
    {"LanguageChooser", UIState::setting, {"Footer/Settings", "LanguageField"}},
    {"OfferPopup", UIState::shop, {"Entries/Shop"}, [] { Ui().offerPopup->Show(); }},
};

// Rows may leave either function null, and then nothing happens.
void Call(void (*code)()) {
  if (code) code();
}

class EscapeEverywhere : public PlayTest {
 protected:
  // Switches directly and not by the back key, so a row starts from the same page even if the row
  // before it failed or ended elsewhere.
  void BackToTheMainMenu() {
    phone.Run([] { Ui().Switch(UIState::mainmenu); });
    RunFor(0.5s);
  }

  // The pause after each tap gives the next page time to arrive before its own target is tapped.
  void TapAll(const std::vector<std::string>& taps) {
    for (const std::string& tap : taps) {
      phone.Tap(tap);
      RunFor(0.4s);
    }
  }

  void Back() {
    phone.Back();
    RunFor(0.5s);
  }

  // A message only fades when it closes, so for it this is whether its button takes a tap.
  bool IsOpen(const std::string& name) {
    return name == "MessagePopup" ? phone.CanTap("MessagePopup/Cancel") : phone.Shows(name);
  }

  // Set up anew for each test, so every body below starts at the main menu.
  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(EscapeEverywhere, LeavesEachPageForTheOneThePlayerCameFrom) {
  for (const PageWay& way : kPageWays) {
    const std::string path = testing::PrintToString(way.taps);
    BackToTheMainMenu();
    TapAll(way.taps);
    for (bool isFirst = true; const UIState landing : way.landings) {
      Back();
      // A failed landing does not stop the loop; the taps in the message tell which row it was.
      EXPECT_EQ(PageOf(phone), landing) << path;
      if (isFirst && !way.shownFirst.empty()) {
        EXPECT_TRUE(phone.Shows(way.shownFirst)) << path;
      }
      isFirst = false;
    }
  }
}

// The footer's arrow slides in with the page, and the back key must not wait for it.
TEST_F(EscapeEverywhere, LeavesAPageAtOnceAfterItOpens) {
  const PageWay ways[] = {{{"More"}, {UIState::mainmenu}},
                          {{"More", "AllGames"}, {UIState::submenu}},
                          {{"More", "Community"}, {UIState::submenu}},
                          {{"Entries/Leaderboard"}, {UIState::mainmenu}}};
  for (const PageWay& way : ways) {
    BackToTheMainMenu();
    for (const std::string& tap : way.taps) {
      // The pause stands before the tap, unlike in TapAll, so the last page has had only 0.05 s
      // when the back key comes.
      RunFor(0.4s);
      phone.Tap(tap);
    }
    RunFor(0.05s);
    Back();
    EXPECT_EQ(PageOf(phone), way.landings.front()) << testing::PrintToString(way.taps);
  }
}

TEST_F(EscapeEverywhere, ClosesWhatLiesOverAPageAndStaysOnIt) {
  for (int index = 0; const Cover& cover : kCovers) {
    BackToTheMainMenu();
    // This press opens the question, and the one further down closes it.
    if (cover.name == "QuitPopup") Back();
    // The lambda captures nothing and gets the row's index, with which it finds the function in
    // the table inside the phone.
    phone.Run([](int at) { Call(kCovers[at].prepare); }, index);
    RunFor(0.3s);
    TapAll(cover.taps);
    // The index advances here, after its second use, so prepare and open come from the same row. A
    // check that skipped this line would shift all later rows.
    phone.Run([](int at) { Call(kCovers[at].open); }, index++);
    RunFor(0.5s);
    // Stops the test at once: with nothing open, the back key would leave the page itself and the
    // checks below would say nothing about the cover.
    ASSERT_TRUE(IsOpen(cover.name)) << cover.name;
    Back();
    EXPECT_FALSE(IsOpen(cover.name)) << cover.name;
    EXPECT_EQ(PageOf(phone), cover.page) << cover.name;
  }
}

TEST_F(EscapeEverywhere, OpensAndClosesTheMatchMenuAndCancelsTheLeaveQuestion) {
  phone.Tap("Practice");
  WaitForPage(*this, phone, UIState::ingame);
  // In a match the back key opens the menu, and closes it when it is already open.
  Back();
  EXPECT_TRUE(phone.Shows("MatchMenu"));
  Back();
  EXPECT_FALSE(phone.Shows("MatchMenu"));

  for (const auto& [choice, popup] :
       {std::pair{"Cues", "MatchCueList"}, {"Settings", "MatchSettings"}, {"Leave game", "LeaveGamePopup"}}) {
    Back();
    // Near picks the entry that stands in the match menu, should the same word appear elsewhere.
    phone.Tap(Target(choice).Near("Leave game"));
    phone.WaitFor(popup);
    RunFor(0.3s);
    // One press closes both the popup and the menu beneath it, which the next pass relies on: its
    // first press must open the menu again.
    Back();
    EXPECT_FALSE(phone.Shows(popup)) << popup;
    EXPECT_FALSE(phone.Shows("MatchMenu")) << popup;
    EXPECT_EQ(PageOf(phone), UIState::ingame) << popup;
  }
}

// On a cup's bracket the seat is paid for. While it counts down to the match it has no way back, and the back
// key makes none: the match begins for both. Between matches its arrow asks first (see the cup's scenarios).
TEST_F(EscapeEverywhere, LeavesNothingOnTheBracketThatCountsDownToAMatch) {
  // The cup needs a second player before the bracket can count down.
  Phone& other = StartAtMainMenu(*this);
  for (Phone* player : {&phone, &other}) {
    player->Tap("MainMenu/Tournaments");
    player->Tap(Target("ModeCard/Play").Near("Duel Cup"));
    player->WaitUntil([] { return GameManager::instance->IsInRoom(); });
  }
  phone.WaitUntil([] { return Ui().state == UIState::tourChart; });
  RunFor(0.3s);
  Back();
  // The press must change neither the page nor the membership of the room; both phones then reach
  // the match.
  EXPECT_EQ(PageOf(phone), UIState::tourChart);
  EXPECT_TRUE(phone.Run([] { return GameManager::instance->IsInRoom(); }));
  WaitForPage(*this, phone, UIState::ingame);
  WaitForPage(*this, other, UIState::ingame);
}

TEST_F(EscapeEverywhere, AsksBeforeItQuitsFromTheMainMenu) {
  Back();
  EXPECT_THAT(phone.TextsIn("QuitPopup"), testing::IsSupersetOf({"Quit Lumen Pool?", "Cancel", "Quit"}));
  phone.Tap("QuitPopup/Cancel");
  RunFor(0.5s);
  EXPECT_TRUE(phone.IsRunning());
  EXPECT_FALSE(phone.Shows("QuitPopup"));

  // The same question is asked again in Persian, and this time answered with yes.
  SetLanguage(phone, Languege::fa);
  Back();
  EXPECT_TRUE(phone.Sees("از لومن پول خارج می‌شوید؟"));
  phone.Tap("QuitPopup/Quit");
  RunFor(1s);
  EXPECT_FALSE(phone.IsRunning());
}

TEST_F(EscapeEverywhere, AsksBeforeItQuitsFromTheTermsAndKeepsThem) {
  // Started without going through the terms, unlike the fixture's phone, which is past them
  // already.
  Phone& fresh = StartPhone();
  fresh.WaitFor("TermsPopup");
  RunFor(0.5s);
  fresh.Back();
  RunFor(0.5s);
  EXPECT_TRUE(fresh.CanTap("QuitPopup/Quit"));
  // The second press takes away only the question. The terms beneath must be left, still waiting
  // for an answer.
  fresh.Back();
  RunFor(0.5s);
  EXPECT_FALSE(fresh.Shows("QuitPopup"));
  EXPECT_TRUE(fresh.CanTap("TermsPopup/Accept"));
}

}  // namespace
}  // namespace lumen::test
