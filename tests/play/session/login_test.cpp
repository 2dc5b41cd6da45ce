// What a login brings besides the profile: the catalogue's overrides and the server's time.

#include "config/config.h"
#include "platform/core/json.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/play_test.h"

namespace lumen::test {
namespace {

// Runs as the phone's prepare step, so the settings are in place for its first login.
void AllowModeOverrides() {
  GameManager::SetIsAcceptTerms(true);
  GameManager::Config().allowOverride = GameManager::Config().overrideModes = true;
}

class Login : public PlayTest {};

TEST_F(Login, ModesSentByTheBackendReplaceTheCards) {
  // Starts from a copy of a real mode, so the override is complete and differs only in its name.
  const auto mode = GameManager::Config().GetModeByName("Harbour Club")->Copy();
  mode->name = "Pop-up Parlour";
  PatchBackend(*this, {{"config", Json::array({{{"type", "mode"}, {"data", mode->ToJson()}}})}});
  Phone& phone = StartPhone({.prepare = AllowModeOverrides});
  WaitForMainMenu(phone);

  phone.Tap("OneOnOne");
  phone.WaitFor("Pop-up Parlour");
  // A single card shows that the modes sent replace the built-in ones and are not added to them.
  EXPECT_EQ(phone.Count("ModeCard"), 1);
}

TEST_F(Login, AMalformedOverrideIsLoggedAndTheLoginTriedAgain) {
  PatchBackend(*this, {{"config", Json::array({{{"type", "mode"}, {"data", "{torn"}}})}});
  Phone& phone = StartPhone({.prepare = AllowModeOverrides});
  phone.ExpectError("Reading the login reply");
  RunFor(2.5s);
  // A second request means that the login was tried again without the player's doing.
  EXPECT_GE(phone.Requests("/login/").size(), 2u);
  // The failed reply must leave the built-in modes in place.
  EXPECT_TRUE(phone.Run([] { return GameManager::Config().GetModeByName("Harbour Club") != nullptr; }));

  // With the broken override withdrawn, the next attempt can get through.
  PatchBackend(*this, Json::object());
  WaitForMainMenu(phone);
}

TEST_F(Login, TheEndsOfTheDayWeekAndMonthArriveOnTheServersClock) {
  // 31 August 2025 is a Sunday, so all three end together.
  constexpr std::int64_t kFirstOfSeptember = 1756684800;
  // Sets the start ten seconds before midnight. Reaching the menu and the first 5 seconds must fit
  // in before it; the 8 seconds after that carry the clock past it.
  SkipAhead(Seconds(kFirstOfSeptember - kStartDate - 10));
  Phone& phone = StartAtMainMenu(*this);
  // Static, so that the lambdas can reach it without capturing anything.
  static std::string ended;
  phone.Run([] {
    Clock::onMidnight.Add([] { ended += "day "; });
    Clock::onWeekend.Add([] { ended += "week "; });
    Clock::onEndofMonth.Add([] { ended += "month "; });
  });
  RunFor(5s);
  EXPECT_EQ(phone.Run([] { return ended; }), "");
  RunFor(8s);
  EXPECT_EQ(phone.Run([] { return ended; }), "day week month ");
  // The new week has just begun, so a little under seven days are left.
  EXPECT_THAT(phone.TextOf("WeekLeft"), testing::StartsWith("6d"));
}

}  // namespace
}  // namespace lumen::test
