/*
 * Tests saving a session: the encrypted offline copy, the upload, the flag for a pending save, and
 * the load that uses the copy; a last test covers the poll for player counts. SaveWithCoins gives
 * a save its own coin count, which marks it in outcomes, in the copy and on the server. Frames
 * matter, since saves made in the same frame replace each other before an upload leaves.
 */
#include <gmock/gmock.h>

#include "match/room.h"
#include "platform/host/preferences.h"
#include "session/secure_store.h"
#include "support/session_test.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using testing::ElementsAre;

class Saving : public test::SessionTest {
 protected:
  void SaveWithCoins(std::int64_t coins) {
    profile().coin = coins;
    const auto note = [this, coins](const char* outcome) {
      return [=, this] { outcomes.push_back(fmt::format("{} {}", coins, outcome)); };
    };
    game().Save("test", nullptr, note("done"), note("failed"), note("dropped"));
  }

  static std::shared_ptr<Profile> OfflineCopy() {
    return Profile::FromJson(SecureStore::Text("offline_profile"));
  }

  std::vector<std::string> outcomes;
};

TEST_F(Saving, StoresAnEncryptedCopyAndUploadsTheProfile) {
  SaveWithCoins(777);
  Settle();

  EXPECT_THAT(outcomes, ElementsAre("777 done"));
  EXPECT_FALSE(GameManager::SaveInProgress());
  EXPECT_EQ(OfflineCopy()->coin, 777);
  EXPECT_EQ(FetchProfile()->coin, 777);
  for (const std::string& key : Preferences::Keys()) {
    EXPECT_THAT(Preferences::GetText(key), testing::Not(testing::HasSubstr(profile().token))) << key;
  }
}

TEST_F(Saving, TheOfflineCopyIsTheProfileAsItWasAtTheCall) {
  SaveWithCoins(1);
  // The data is replaced before a frame has run, so a copy taken later than the call would hold
  // the new data.
  profile().data = Data();
  Settle();
  EXPECT_NE(OfflineCopy()->data.cue->name, "");
}

TEST_F(Saving, OnlyTheLastSaveOfAFrameIsUploaded) {
  SaveWithCoins(1);
  SaveWithCoins(2);
  Settle();
  EXPECT_THAT(outcomes, ElementsAre("1 dropped", "2 done"));
  EXPECT_EQ(CountRequests("/profile/"), 1);
}

TEST_F(Saving, AnEarlierUploadDoesNotConfirmALaterCopy) {
  // Upload 1 succeeds with a reply one second late, and upload 2 fails. RunFrames(3) keeps the
  // second save from dropping the first. The late success must leave the flag set, because the
  // stored copy with 2 coins has not reached the server.
  FailNext("/profile/", {.replyDelay = 1});
  FailNext("/profile/");
  SaveWithCoins(1);
  RunFrames(3);
  SaveWithCoins(2);
  RunFor(3);

  EXPECT_THAT(outcomes, testing::UnorderedElementsAre("1 done", "2 failed"));
  EXPECT_TRUE(GameManager::SaveInProgress());
  EXPECT_EQ(OfflineCopy()->coin, 2);

  SaveWithCoins(3);
  Settle();
  EXPECT_FALSE(GameManager::SaveInProgress());
}

TEST_F(Saving, ARefusalUploadsNothingAndOnlyPracticeKeepsThePendingSave) {
  const auto refusalKeepsPendingSave = [this](std::int64_t coins) {
    GameManager::SetSaveInProgress(true);
    SaveWithCoins(coins);
    Settle();
    return GameManager::SaveInProgress();
  };

  // The three refusals have different reasons: an offline practice game, a ban, and a cue without
  // a name. The flag is set before each, and only the first leaves it standing.
  game().room->mode->isPractice = true;
  game().uiManager->state = UIState::ingame;
  game().isOnline = false;
  EXPECT_TRUE(refusalKeepsPendingSave(1));

  game().isOnline = true;
  SecureStore::SetText("banned", "true");
  EXPECT_FALSE(refusalKeepsPendingSave(2));

  SecureStore::SetText("banned", "false");
  profile().data.cue->name = "";
  EXPECT_FALSE(refusalKeepsPendingSave(3));

  EXPECT_THAT(outcomes, ElementsAre("1 dropped", "2 dropped", "3 dropped"));
  EXPECT_EQ(CountRequests("/profile/"), 0);
}

using OfflineLoad = Saving;

TEST_F(OfflineLoad, TakesTheLatestSaveEvenBeforeItWasStored) {
  SaveWithCoins(42);
  // No frame runs between the two calls, so the load cannot rely on the stored copy.
  game().Load("{}", true);
  EXPECT_EQ(profile().coin, 42);
  EXPECT_TRUE(GameManager::SaveInProgress());
}

TEST_F(OfflineLoad, FallsBackOnANewProfileThatOwnsItsCue) {
  log.Expect("The offline profile is unreadable");
  for (const char* stored : {"", "{\"coin\": 5"}) {
    SecureStore::SetText("offline_profile", stored);
    game().Load("{}", true);
    EXPECT_EQ(profile().client_id, "");
    // The list holds exactly the cue in use, so the new profile never plays with one it does not
    // own.
    EXPECT_THAT(profile().data.cues, ElementsAre(profile().data.cue));
  }
}

using PlayerCounts = test::SessionTest;

TEST_F(PlayerCounts, ThePollSkipsAMatchAndOutlivesAFailure) {
  const std::string poll = "get_servers_info";
  game().uiManager->state = UIState::ingame;
  game().RequestOnlineData();
  RunFor(30);
  EXPECT_EQ(CountRequests(poll), 0);

  game().uiManager->state = UIState::mainmenu;
  FailNext(poll);
  RunFor(11);
  EXPECT_EQ(CountRequests(poll), 1);
  // The failed poll was the first request; two more within these 41 seconds show that polling goes
  // on after it.
  RunFor(41);
  EXPECT_EQ(CountRequests(poll), 3);
}

}  // namespace
}  // namespace lumen
