/*
 * Launches phones against a backend that is up, down, patched or wiped, and checks how far they
 * get on the way from the terms to the main menu. A start goes through sync, then registration if
 * there is no usable account, then login, so the numbers of those requests show where it stopped.
 * The record of requests begins anew with each launch, so a count taken after a restart covers
 * that run alone. A patch to the backend reaches a phone at its next sync, so tests apply it
 * before the terms are accepted, or restart or disconnect the phone afterwards.
 */
#include <gmock/gmock.h>

#include "platform/core/json.h"
#include "platform/host/application.h"
#include "profile/profile.h"
#include "servicelib/console.h"
#include "session/game_manager.h"
#include "startup/startup.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "support/play_test.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;

constexpr char kStorePage[] = "https://lumenpool.example/";

class StartUp : public PlayTest {
 protected:
  static std::string IdOf(Phone& phone) {
    return phone.Run([] { return GameManager::instance->profile->client_id; });
  }

  static bool IsOnline(Phone& phone) {
    return phone.Run([] { return GameManager::instance->isOnline; });
  }
};

TEST_F(StartUp, SendsNothingBeforeTheTermsAndRegistersOnlyOnce) {
  Phone& phone = StartPhone();
  // Long enough for a request sent too early to show up in the record below.
  RunFor(2s);
  phone.Photograph("startup/terms_en");
  phone.Tap("Policy");
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre("https://lumenpool.example/privacy-policy/"));
  EXPECT_FALSE(phone.CanTap("PlayOffline"));
  // Still empty after the policy was opened, so reading it doesn't count as consent.
  EXPECT_THAT(phone.Requests(), ElementsAre());
  SetLanguage(phone, Languege::fa);
  RunFor(0.1s);
  phone.Photograph("startup/terms_fa");

  phone.Tap("TermsPopup/Accept");
  WaitForMainMenu(phone);
  for (const char* step : {"/sync/", "/register/", "/login/"})
    EXPECT_EQ(phone.Requests(step).size(), 1u) << step;
  // A new backend numbers its accounts from 1001, and a guest's name is made from that number.
  EXPECT_EQ(phone.TextOf("PlayerName"), "Guest 1001");

  phone.Restart();
  WaitForMainMenu(phone);
  // The account was stored by the first run, so this one goes straight to login and keeps its id.
  EXPECT_EQ(phone.Requests("/register/").size(), 0u);
  EXPECT_EQ(phone.Requests("/login/").size(), 1u);
  EXPECT_EQ(IdOf(phone), "1001");
}

TEST_F(StartUp, RefusingTheTermsQuits) {
  Phone& phone = StartPhone();
  phone.Tap("Quit");
  EXPECT_FALSE(phone.IsRunning());
}

TEST_F(StartUp, RetriesEachSecondUntilTheBackendIsUp) {
  StopServices();
  // The terms are accepted before the launch, so the phone starts asking at once, without a tap.
  Phone& phone = StartPhone({.prepare = [] { GameManager::SetIsAcceptTerms(true); }});
  RunFor(5.5s);
  EXPECT_EQ(PageOf(phone), UIState::startup);
  // One try at the launch and one after each full second: 5.5 seconds give tries at 0, 1, 2, 3, 4
  // and 5, which is six. One more or less is allowed for timing.
  EXPECT_NEAR(static_cast<double>(phone.Requests("/sync/").size()), 6, 1);
  EXPECT_TRUE(phone.Sees("Tip: "));

  // Nothing is tapped from here on; the next try has to succeed by itself.
  StartServices();
  WaitForMainMenu(phone);
  EXPECT_FALSE(phone.Shows("NoNetworkPopup"));
}

TEST_F(StartUp, GoesOfflineWithTheBackendAndComesBackWithIt) {
  Phone& phone = StartAtMainMenu(*this);
  StopServices();
  phone.WaitFor("NoNetworkPopup");
  RunFor(1s);
  EXPECT_TRUE(phone.CanTap("Try again"));
  EXPECT_FALSE(IsOnline(phone));

  // "Try again" is left alone, so the return to the menu shows that the phone keeps trying behind
  // the popup.
  StartServices();
  WaitForMainMenu(phone);
  RunFor(0.5s);
  EXPECT_FALSE(phone.Shows("NoNetworkPopup"));
  EXPECT_TRUE(phone.CanTap("OneOnOne/Play"));
}

TEST_F(StartUp, PlayingOfflineShowsTheStoredPlayerAndStopsRetrying) {
  Phone& phone = StartAtMainMenu(*this);
  SetWallet(phone, 4321, 7);
  phone.Run([] { GameManager::instance->Save("test"); });
  // The save needs this time to complete, as Kill comes next.
  RunFor(0.5s);
  phone.Kill();
  // Cut off between the two runs, so the new one can't reach the backend and has only the stored
  // profile to show.
  phone.CutOff();
  phone.Launch();
  RunFor(1s);
  phone.Photograph("startup/page_en");
  SetLanguage(phone, Languege::fa);
  RunFor(0.5s);
  phone.Photograph("startup/page_fa");
  EXPECT_TRUE(phone.Sees("نکته — "));

  phone.Tap("PlayOffline");
  WaitForPage(*this, phone, UIState::mainmenu);
  EXPECT_EQ(phone.TextOf("Header/Coins"), "4 321");
  // Practice needs no backend and stays open, while a game against others is closed.
  EXPECT_TRUE(phone.CanTap("Practice"));
  EXPECT_FALSE(phone.CanTap("NineBall"));
  const auto asked = phone.Requests("/sync/").size();
  // At one try a second, a phone that kept asking would add about eight requests in this time.
  RunFor(8s);
  EXPECT_EQ(phone.Requests("/sync/").size(), asked);
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
}

TEST_F(StartUp, TheBackendCanShowTheConsoleForOneRun) {
  Phone& phone = StartAtMainMenu(*this);
  // Captures nothing, so it can be run on the phone before and after the restart.
  const auto isConsoleShown = [] { return Startup::instance->console->object().IsActive(); };
  EXPECT_FALSE(phone.Run(isConsoleShown));
  // The flag travels in the player's saved data and takes effect only at the next launch.
  phone.Run([] {
    GameManager::instance->profile->data.console = true;
    GameManager::instance->Save("test");
  });
  RunFor(0.5s);

  phone.Restart();
  WaitForMainMenu(phone);
  EXPECT_TRUE(phone.Run(isConsoleShown));
  // The launch that showed the console has also cleared the flag, so the run after it starts
  // without one.
  EXPECT_FALSE(phone.Run([] { return GameManager::instance->profile->data.console; }));
}

TEST_F(StartUp, AnAccountThatTheBackendHasLostRegistersAnew) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Kill();
  // The services are stopped before their folder is deleted, so that their files are not in use.
  // The phone keeps its old account throughout.
  StopServices();
  std::filesystem::remove_all(ServicesFolder());
  StartServices();
  phone.Launch();
  WaitForMainMenu(phone);
  EXPECT_EQ(phone.Requests("/register/").size(), 1u);
  // The first login names an account that the new backend doesn't know; registration follows, then
  // a second login with the new account.
  EXPECT_EQ(phone.Requests("/login/").size(), 2u);
}

TEST_F(StartUp, ABannedPlayerGetsNoFurtherThanTheBan) {
  Phone& phone = StartAtMainMenu(*this);
  PatchBackend(*this, {{"bannedPlayers", {IdOf(phone)}}});
  phone.Restart();
  phone.WaitFor("id: 1001");
  // The ban must outlast the back button, and the two seconds after it show that no later try gets
  // past it.
  phone.Back();
  RunFor(2s);
  EXPECT_TRUE(phone.Sees("may no longer play"));
  EXPECT_FALSE(phone.CanTap("PlayOffline"));
  EXPECT_FALSE(IsOnline(phone));
  phone.Photograph("startup/ban_en");
  SetLanguage(phone, Languege::fa);
  RunFor(0.1s);
  phone.Photograph("startup/ban_fa");
}

// A forced update lets a player who dropped out finish the match first.
class UpdateDuringAMatch : public MatchTest {};

TEST_F(UpdateDuringAMatch, WaitsUntilTheMatchIsOver) {
  // Losing the connection makes the phone log this error, which is expected here.
  AllowPhoneError("API : Post");
  auto [first, second] = StartMatch();
  // Lists the very version under test, so each phone counts as outdated from its next sync on.
  PatchBackend(*this, {{"appConfig", {{"data", {{"force_list", {Application::Version()}}}}}}});
  const auto logins = first->Requests("/login/").size();
  first->SeverRoomConnection();
  WaitForPage(*this, first.phone(), UIState::startup);
  // The phone passes through the startup page and on into the same match. The one extra login
  // shows that it signed in again instead of being stopped by the update.
  WaitForPage(*this, first.phone(), UIState::ingame);
  EXPECT_EQ(first->Requests("/login/").size(), logins + 1);
  EXPECT_FALSE(first->Sees("Please update"));

  first->Tap("MenuButton");
  first->Tap("Leave game");
  first->Tap("LeaveGamePopup/Leave");
  // While a rejoin is possible the update is put off, so the restart has to wait for the match to
  // be given up.
  first->WaitUntil([] { return !GameManager::instance->IsRejoinAvailable(); });
  first->Restart();
  first->WaitFor("Please update");
  RunFor(1s);
  EXPECT_EQ(PageOf(first.phone()), UIState::startup);
  // Now the update holds the phone before login, so this run has sent none.
  EXPECT_EQ(first->Requests("/login/").size(), 0u);
}

// What the application config has to say about this build, in each language.
class ConfigNotice : public PlayTest, public testing::WithParamInterface<Languege> {
 protected:
  // Launches a phone whose player has chosen the language, and waits for the message.
  Phone& Meet(const Json& appConfig, const std::string& picture, const std::string& en,
              const std::string& fa) {
    Phone& phone = StartPhone();
    phone.WaitFor("TermsPopup");
    SetLanguage(phone, GetParam());
    // Nothing is sent before the terms are accepted, so patching here makes sure that the first
    // sync already carries this config.
    PatchBackend(*this, {{"appConfig", appConfig}});
    phone.Tap("TermsPopup/Accept");
    phone.WaitFor(GetParam() == Languege::fa ? fa : en);
    RunFor(1.5s);
    phone.Photograph("startup/" + picture + (GetParam() == Languege::fa ? "_fa" : "_en"));
    // The message comes between sync and login, and login waits for the player's answer.
    EXPECT_EQ(phone.Requests("/login/").size(), 0u);
    return phone;
  }
};

TEST_P(ConfigNotice, AClosedHallOffersOnlyTheExit) {
  Phone& phone = Meet({{"active", false}}, "closed", "closed for maintenance", "تعمیرات");
  EXPECT_TRUE(phone.CanTap(Target(GetParam() == Languege::fa ? "خروج" : "Exit")));
  phone.Tap("MessagePopup/Ok");
  EXPECT_FALSE(phone.IsRunning());
}

TEST_P(ConfigNotice, AForcedUpdateCannotBeDismissed) {
  Phone& phone =
      Meet({{"data", {{"force_list", {Application::Version()}}}}}, "forced_update", "Please update", "ادامه");
  phone.Tap("MessagePopup/Ok");
  // Neither the first tap nor Back may close the message. The second tap proves it by opening the
  // store page again, hence two equal addresses below.
  phone.Back();
  phone.Tap("MessagePopup/Ok");
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre(kStorePage, kStorePage));
  EXPECT_FALSE(phone.CanTap("PlayOffline"));
}

TEST_P(ConfigNotice, AnOptionalUpdateCanWait) {
  // A version above the build's own offers an update but doesn't force it.
  Phone& phone = Meet({{"android_version", "9.9.9"}}, "optional_update", "A new version", "نسخه");
  // Back from the store, the game asks again.
  const auto asked = phone.Requests("/sync/").size();
  phone.Tap("MessagePopup/Accept");
  RunFor(1s);
  // Exactly one new sync, and still no login: the question is put again before the start goes on.
  EXPECT_EQ(phone.Requests("/sync/").size(), asked + 1);
  EXPECT_EQ(phone.Requests("/login/").size(), 0u);
  phone.Tap("MessagePopup/Cancel");
  WaitForMainMenu(phone);
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre(kStorePage));
}

TEST_P(ConfigNotice, NewsLeadsToTheStoreAndOnToTheMenu) {
  Phone& phone = Meet({{"data", {{"option", true}}}}, "news", "news from the hall", "خبر");
  // Cancel does two things here: it opens the store page and lets the start carry on to the menu.
  phone.Tap("MessagePopup/Cancel");
  WaitForMainMenu(phone);
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre(kStorePage));
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, ConfigNotice, testing::Values(Languege::eng, Languege::fa),
                         [](const auto& language) { return EnumName(language.param); });

}  // namespace
}  // namespace lumen::test
