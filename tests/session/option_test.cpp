/*
 * Checks how the options are stored as JSON under the settings key and read back. The fixture
 * loads once with a new Config, which stores the defaults, and LoadFrom then puts a text of its
 * own in their place and loads that.
 */
#include "session/option.h"

#include <gmock/gmock.h>

#include "config/config.h"
#include "platform/core/json.h"
#include "platform/host/preferences.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

class Options : public testing::Test {
 protected:
  Options() {
    Preferences::Close();
    GameManager::SetConfig(std::make_shared<Config>());
    Option().Load();
  }
  ~Options() override {
    Preferences::Close();
    GameManager::SetConfig(nullptr);
  }

  static Option LoadFrom(const std::string& stored) {
    Preferences::SetText("settings", stored);
    Option options;
    options.Load();
    return options;
  }
};

TEST_F(Options, TheFirstLaunchStoresTheDefaults) {
  EXPECT_FALSE(GameManager::IsFirstLaunch());
  // The last two members are derived from others: cueSensitivity 1 gives 0.35, and languege 0
  // gives false for IsFarsi.
  EXPECT_EQ(CompactJson(ParseJson(Preferences::GetText("settings"))),
            R"({"tapToAim":true,"draggingCamera":true,"screenAlwaysOn":true,"disableIngameChats":false,)"
            R"("ruler":false,"sound":true,"music":false,"vibration":true,"visualEffects":true,)"
            R"("cueSensitivity":1,"languege":0,"IsFarsi":false,"_cueSensitivity":0.35})");
}

TEST_F(Options, ChangesComeBackButTheScreenAlwaysStaysOn) {
  Option{.screenAlwaysOn = false,
         .music = true,
         .cueSensitivity = CueSensitivity::fast,
         .languege = Languege::fa}
      .Save();
  const Option loaded = LoadFrom(Preferences::GetText("settings"));
  EXPECT_TRUE(loaded.screenAlwaysOn && loaded.music && loaded.IsFarsi());
  EXPECT_EQ(loaded._cueSensitivity(), 0.6f);
}

TEST_F(Options, OddStoredTextsFallBack) {
  // The number 7 gives 0.3, which differs from the 0.35 of the default.
  EXPECT_EQ(LoadFrom(R"({"cueSensitivity": 7})")._cueSensitivity(), 0.3f);
  EXPECT_TRUE(LoadFrom("{ torn").sound);
  // One unreadable member discards the whole text, so sound is back at true although its own value
  // could be read.
  EXPECT_TRUE(LoadFrom(R"({"sound": false, "ruler": []})").sound);
}

}  // namespace
}  // namespace lumen
