/*
 * Runs a whole phone through logins, disconnections and restarts, then checks the game state, the
 * stored data and the requests sent. The fixture signs in before each test body, so a test starts
 * online on the main menu. Code that touches the game goes through phone.Run, while the test
 * itself lets time pass with RunFor or waits for a condition. A typical test breaks something,
 * lets Restart or AwaitLobby bring the game back, and compares only then.
 */
#include "config/config.h"
#include "device/push_setup.h"
#include "economy/shop.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/host/preferences.h"
#include "platform/rooms/client.h"
#include "profile/profile.h"
#include "profile/timer.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "support/play_test.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using namespace std::chrono_literals;
using test::Phone;

GameManager& Game() { return *GameManager::instance; }

class Session : public test::PlayTest {
 protected:
  // The terms are accepted in the prepare hook because the constructor already waits for the main
  // menu, before a test body could do it.
  Session() : phone(StartPhone({.prepare = [] { GameManager::SetIsAcceptTerms(true); }})) { AwaitLobby(); }

  // Being online and showing the menu are separate conditions. The extra second gives work that
  // follows the login time to run before a test looks.
  void AwaitLobby() {
    phone.WaitUntil([] { return Game().isOnline && UIManager::instance->state == UIState::mainmenu; });
    RunFor(1s);
  }

  void Restart() {
    phone.Restart();
    AwaitLobby();
  }

  // Sends the save within its own second of waiting, so a fault meant for the upload must be set
  // before the call.
  void EarnAndSave(int coins) {
    phone.Run(
        [](int count) {
          Shop::instance->Give(Itemtype::coin, "test", count);
          Game().Save("test");
        },
        coins);
    RunFor(1s);
  }

  std::int64_t Coins() {
    return phone.Run([] { return Game().profile->coin; });
  }
  // Takes the game's flag and the room connection together, so it is false as soon as either is
  // down.
  bool IsOnline() {
    return phone.Run([] { return Game().isOnline && rooms::Client::Main().IsConnectedAndReady(); });
  }

  Phone& phone;
};

TEST_F(Session, ProgressAndOptionsSurviveARestart) {
  phone.Run([] {
    // One point more than rank 0 needs, which gives the rank 1 expected after the restart.
    Game().profile->IncreaseXp(GameManager::Config().GetRankXp(0) + 1);
    Game().options.languege = Languege::fa;
    Game().options.Save();
  });
  EarnAndSave(250);
  const std::int64_t coins = Coins();
  Restart();

  EXPECT_EQ(Coins(), coins);
  phone.Run([] {
    EXPECT_EQ(Game().profile->rank, 1);
    EXPECT_TRUE(Game().IsFarsi());
    // The token and the name must not be empty here: every text contains the empty string, so the
    // check would fail for any key.
    for (const std::string& key : Preferences::Keys()) {
      for (const std::string& secret : {Game().profile->token, Game().profile->name.value()}) {
        EXPECT_THAT(Preferences::GetText(key), testing::Not(testing::HasSubstr(secret))) << key;
      }
    }
  });
}

// The first restart must deliver the waiting 250 coins and clear the flag. The second shows that
// they were counted once: applying the copy again would give before + 500.
TEST_F(Session, AFailedUploadIsSentAtTheNextLogin) {
  const std::int64_t before = Coins();
  phone.FailRequests("/profile/");
  EarnAndSave(250);

  Restart();
  EXPECT_EQ(Coins(), before + 250);
  EXPECT_FALSE(phone.Run([] { return GameManager::SaveInProgress(); }));
  Restart();
  EXPECT_EQ(Coins(), before + 250);
}

// The copy that waited for its upload was written under an earlier login, whose token may be gone; the room
// hello must carry the token of the login that just succeeded.
TEST_F(Session, AResumedCopyCarriesTheTokenOfTheNewLogin) {
  // Read before the profile's token is overwritten. The comparisons below rely on a new login of
  // this account yielding the same token.
  const std::string loggedIn = phone.Run([] { return Game().profile->token; });
  phone.FailRequests("/profile/");
  EarnAndSave(250);
  phone.Run([] {
    Game().profile->token = "an earlier login's token";
    SecureStore::SetText("offline_profile", CompactJson(Game().profile->ToJsonOffline("1", "Android")));
  });
  Restart();
  EXPECT_FALSE(phone.Run([] { return GameManager::SaveInProgress(); }));
  EXPECT_EQ(phone.Run([] { return rooms::Client::Main().token; }), loggedIn);
  EXPECT_EQ(phone.Run([] { return Game().profile->token; }), loggedIn);
  EXPECT_TRUE(IsOnline());
}

TEST_F(Session, ANewAccountDoesNotInheritThePendingSave) {
  const std::int64_t startingCoins = Coins();
  phone.FailRequests("/profile/");
  EarnAndSave(250);
  phone.Run([] {
    // The copy is rewritten under another client_id, so the account that logs in next must keep
    // its starting balance without the 250.
    Game().profile->client_id = "another account";
    SecureStore::SetText("offline_profile", CompactJson(Game().profile->ToJsonOffline("1", "Android")));
  });
  Restart();
  EXPECT_EQ(Coins(), startingCoins);
}

// The restarts are themselves checks, since AwaitLobby gets through only if the login completes
// despite a match that was never played and a copy that cannot be parsed.
TEST_F(Session, BrokenPendingWorkDoesNotHoldTheLogin) {
  phone.Run([] { GameManager::SetVerifyMatchInProgress(true); });
  Restart();
  EXPECT_FALSE(phone.Run([] { return GameManager::VerifyMatchInProgress(); }));

  phone.ExpectError("Previues Save In Progress exception: ");
  phone.Run([] {
    SecureStore::SetText("offline_profile", "torn");
    GameManager::SetSaveInProgress(true);
  });
  Restart();
}

// The fixed waits before the first check add up to 8 seconds, well inside the timer's 60. A timer
// set up again by each return would show as more than one spin or report after the jump of 70.
TEST_F(Session, ATimerFiresOnceAfterARestartAndThreeReconnections) {
  phone.Run([] {
    Game().profile->data.spinCount = 0;
    std::make_shared<Timer>()->Start("spin_timer", 60, true);
  });
  RunFor(1s);
  Restart();
  for (int i = 0; i < 3; ++i) {
    phone.Minimize();
    RunFor(1s);
    EXPECT_FALSE(IsOnline());
    phone.Restore();
    AwaitLobby();
    EXPECT_TRUE(IsOnline());
  }

  const auto spins = [] { return Game().profile->data.spinCount; };
  EXPECT_EQ(phone.Run(spins), 0);
  const auto reports = phone.Requests("/updateHistory/").size();
  FastForward(70s);
  EXPECT_EQ(phone.Run(spins), 1);
  EXPECT_EQ(phone.Requests("/updateHistory/").size(), reports + 1);
}

// The same Minimize takes the game offline in the timer test; with the keyboard flag set it must
// cause neither that nor another login.
TEST_F(Session, TheKeyboardTakingTheFocusIsNoDisconnection) {
  const auto logins = phone.Requests("/login/").size();
  phone.Run([] { Input::isKeyboardVisible = true; });
  phone.Minimize();
  RunFor(1s);
  phone.Restore();
  RunFor(2s);
  EXPECT_TRUE(IsOnline());
  EXPECT_EQ(phone.Requests("/login/").size(), logins);
}

TEST_F(Session, ALostBackendTakesTheGameOfflineUntilItIsBack) {
  phone.FailRequests("/");
  phone.WaitUntil([] { return !Game().isOnline && UIManager::instance->noNetworkPopup->IsActive(); });
  phone.StopFailingRequests();
  AwaitLobby();
  EXPECT_TRUE(IsOnline());
}

// A refusal comes back for as long as its reason stands, so it is asked again only once a second; a dropped
// connection is asked again at once.
TEST_F(Session, ARefusedHelloIsRetriedOnceASecond) {
  const auto refusals = [this] {
    return phone.CountLogLines("MM.Log : disconnected: invalidAuthentication");
  };
  const auto isConnected = [this] {
    return phone.Run([] { return rooms::Client::Main().IsConnectedAndReady(); });
  };
  // Refusals are counted from log lines, so logging has to be on before the connection is cut.
  phone.Run([] {
    Log::SetEnabled(true);
    rooms::Client::Main().token = "forged";
  });
  phone.SeverRoomConnection();
  RunFor(5s);
  // One try a second makes about five in 5 seconds; the bounds allow for where the window begins
  // and ends.
  EXPECT_GE(refusals(), 4);
  EXPECT_LE(refusals(), 6);

  phone.Run([] { rooms::Client::Main().token = Game().profile->token; });
  EXPECT_TRUE(Eventually(isConnected, 1.5s));
  EXPECT_TRUE(IsOnline());

  phone.SeverRoomConnection();
  // The loss has to be seen first, or the next wait could pass on the old connection. Its 0.5
  // seconds are shorter than the pause after a refusal.
  EXPECT_TRUE(Eventually([&] { return !isConnected(); }, 0.2s));
  EXPECT_TRUE(Eventually(isConnected, 0.5s));
}

TEST_F(Session, TheCountPollOutlivesADisconnectionThatFlushesIt) {
  const std::string poll = "get_servers_info";
  phone.FailRequests(poll, {.kind = HttpFault::Kind::swallow}, 1);
  // Both calls share one task, so the reconnection starts while the swallowed poll is still
  // unanswered. Later, no new request would mean the poll had died, and two that it ran twice.
  phone.Run([] {
    Game().RequestOnlineData();
    Game().Reconnect();
  });
  AwaitLobby();
  const auto asked = phone.Requests(poll).size();
  RunFor(21s);
  EXPECT_EQ(phone.Requests(poll).size(), asked + 1);
}

TEST_F(Session, APushedChallengeWaitsForTheLobby) {
  phone.Run([] {
    UIManager::instance->state = UIState::gameResult;
    const ChallengeItem challenge{.client_id = "rival",
                                  .name = "Rival Rosa",
                                  .mode = *GameManager::Config().modes.back()->name,
                                  .type = "hall_challenge",
                                  .country = "any"};
    PushSetup::OnMessage({}, {}, {}, "", {}, challenge.ToSimpleJson().get<PushSetup::MessageData>());
    EXPECT_TRUE(Game().isChallengeRequestPending);
  });
  RunFor(1s);
  EXPECT_FALSE(phone.Sees("Rival Rosa"));

  phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });
  phone.WaitFor("Rival Rosa");
}

// Of the five ids only the first counts: the others are empty, a repeat, not a number, and 21
// digits long, which no 64-bit integer holds.
TEST_F(Session, AnInvitationIsListedOnce) {
  phone.Run([] {
    // A club's id is the backend's number for it; anything else is no invitation.
    for (const char* id : {"17", "", "17", "owls", "123456789012345678901"}) Game().InvitedToClub(id);
    EXPECT_THAT(Game().profile->group.invites, testing::ElementsAre("17"));
  });
}

}  // namespace
}  // namespace lumen
