/*
 * Checks how experience, trophies and coins change a profile under a small catalogue that the
 * fixture installs. The fixture records the modes that the rank-up event announces, so that a test
 * can compare what was paid with what was announced. The balances start at zero, so an expected
 * balance is the sum of what the test itself did.
 */
#include <gmock/gmock.h>

#include "economy/shop.h"
#include "support/session_test.h"

namespace lumen {
namespace {

class Progress : public test::SessionTest {
 protected:
  Progress() {
    config() = Config::FromJson(R"({
      "modes": [{"name": "Dock", "rule": "eight", "fee": 500}, {"name": "Attic", "rule": "eight", "fee": 50},
                {"name": "Palace", "rule": "eight", "fee": 900, "availableAtLevel": 3}],
      "xpLevels": [{"xp": 50}, {"xp": 100, "prizeType": "coin", "prizeCount": 200, "vipPoint": 1},
                   {"xp": 100, "prizeType": "coin", "prizeCount": 300}, {"xp": 100, "prizeType": "cash", "prizeCount": 4, "vipPoint": 5}],
      "trophies": [{"name": "Oak", "need": 3}]})");
    Scene::Add("Shop").Add<Shop>();
    profile().coin = profile().validated_coins = profile().cash = 0;
    game().onRankup.Add([this](int rank, const Profile::ModeList& modes, const XP& reward) {
      for (const auto& mode : modes)
        opened.push_back(fmt::format("{} at {} for {}", *mode->name, rank, reward.prizeCount));
    });
  }

  std::vector<std::string> opened;
};

TEST_F(Progress, ARankPaysItsRewardOnlyWhenPassed) {
  EXPECT_FALSE(profile().IncreaseXp(25.9f));
  // The fraction is dropped: 25.9 counts as 25 of the 50 that the first rank needs. Another 25
  // makes exactly 50, which does not pass the rank yet; 10 more leave 10 over in rank 1.
  EXPECT_EQ(profile().XpProgress(), 0.5f);
  EXPECT_FALSE(profile().IncreaseXp(25));
  EXPECT_EQ(profile().coin, 0);

  EXPECT_TRUE(profile().IncreaseXp(10));
  EXPECT_EQ(profile().rank, 1);
  EXPECT_EQ(profile().data.xp, 10);
  EXPECT_EQ(profile().coin, 200);
  EXPECT_TRUE(opened.empty());
}

TEST_F(Progress, AJumpPaysTheLastRankAndAnnouncesTheNewModes) {
  EXPECT_TRUE(profile().IncreaseXp(260));
  // Of the 260, 50 + 100 + 100 pass three ranks. The coin prizes of the two ranks jumped over are
  // not paid, but their vip points still count: 1 + 0 + 5 = 6.
  EXPECT_EQ(profile().coin, 0);
  EXPECT_EQ(profile().cash, 4);
  EXPECT_EQ(profile().data.vip, 6);
  EXPECT_THAT(opened, testing::ElementsAre("Palace at 3 for 4"));
}

TEST_F(Progress, TheLastPlayableModeFollowsTheCatalogueAndNotTheFee) {
  EXPECT_EQ(config().GetLastPlayableMode(GameRules::eight, GameMode::normal), nullptr);
  profile().coin = 900;
  // Dock, at 500, is affordable too, but Attic stands later in the catalogue. Palace also needs
  // rank 3.
  EXPECT_EQ(config().GetLastPlayableMode(GameRules::eight, GameMode::normal)->name, "Attic");
  profile().rank = 3;
  EXPECT_EQ(config().GetLastPlayableMode(GameRules::eight, GameMode::normal)->name, "Palace");
}

TEST_F(Progress, ATrophyIsEarnedAndStartsAgain) {
  EXPECT_EQ(profile().AddTrophy("OAK", -2)->have, 0);
  EXPECT_EQ(profile().AddTrophy("oak", 2)->have, 2);
  // The count is held between 0 and the need, so 2 + 5 gives 3. The returned trophy shows it full,
  // while the stored one has already gone back to 0 with one earned.
  EXPECT_EQ(profile().AddTrophy("Oak", 5)->have, 3);
  EXPECT_EQ(profile().AddTrophy("Elm", 1), std::nullopt);
  EXPECT_EQ(profile().AddTrophy(std::nullopt, 1), std::nullopt);

  ASSERT_EQ(profile().data.trophies.size(), 1u);
  EXPECT_EQ(profile().data.trophies[0].have, 0);
  EXPECT_EQ(profile().data.trophies[0].earned, 1);
  EXPECT_EQ(config().trophies[0].earned, 0);
}

TEST_F(Progress, TheWalletReportsEveryChangeAndMayGoBelowZero) {
  profile().AddCoin(30, "gift");
  profile().TakeCoin(50, "fee");
  profile().TakeCoin(50, "fee");
  Settle();
  EXPECT_EQ(profile().coin, -70);
  EXPECT_EQ(profile().validated_coins, -70);
  EXPECT_EQ(CountRequests("/updateHistory/"), 3);
}

}  // namespace
}  // namespace lumen
