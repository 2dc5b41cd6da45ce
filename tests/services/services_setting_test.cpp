/*
 * Checks the backend settings: the links built for request types, the store lookup, the log
 * levels, and the reading and saving of the JSON text. A link is joined from a server, a row of
 * the api list and the application version. Tests that build their own ServicesSetting leave the
 * shared one alone.
 */
#include "platform/core/assets.h"
#include "platform/core/record.h"
#include "support/temp_folder.h"
#include "support/web_test.h"

namespace lumen {
namespace {

using BackendSettings = test::WebTest;

TEST_F(BackendSettings, TheAssetHasALinkForEveryTypeAndAStoreForTheBuild) {
  const ServicesSetting& setting = Services::setting();
  for (const RequestType type : EnumValues<RequestType>()) {
    EXPECT_THAT(setting.GetApiLink(type), testing::StartsWith(Url(""))) << EnumName(type);
  }
  ASSERT_TRUE(setting.GetCurrentStore());
  EXPECT_FALSE(setting.GetCurrentStore()->payUnit.empty());
  EXPECT_FALSE(setting.GetStore(setting.targetStore, Market::sibapp));
  EXPECT_EQ(ServicesSetting::Get<std::string>("cryptKey"), setting.cryptKey);
  EXPECT_ANY_THROW(ServicesSetting::Get<int>("cryptKey"));
  EXPECT_ANY_THROW(ServicesSetting::Get<int>("absent"));
}

TEST_F(BackendSettings, TheFirstRowAndItsOwnServerWin) {
  ServicesSetting setting;
  setting.offlineUrl = "http://test/";
  setting.onlineUrl = "https://live/";
  // Rows are searched from the front, so this one decides the path in/. Its own server goes before
  // offlineUrl, but onlineUrl goes before it once the online server is chosen.
  setting.api.insert(setting.api.begin(), {RequestType::login, "", "in/", "http://own/"});
  const std::string tail = "pool/" + Application::Version();

  EXPECT_EQ(setting.GetApiLink(RequestType::login), "http://own/in/" + tail + "/guest");
  EXPECT_EQ(setting.GetApiLink(RequestType::register_), "http://test/register/" + tail);
  // A type without a row gives the text null, not an empty link.
  EXPECT_EQ(setting.GetApiLink(RequestType::check), "null");
  setting.serverUse = ServicesSetting::ServerType::online;
  EXPECT_EQ(setting.GetApiLink(RequestType::login), "https://live/in/" + tail + "/guest");
}

TEST_F(BackendSettings, TheLogLevelIsASetOfBits) {
  std::string errors, results;
  // The loop starts at the default level, 0, and adds one character for each level up to 4. Level
  // 3 shows errors through its bit 2; level 1 lacks that bit.
  for (ServicesSetting setting; setting.logLevel <= 4; ++setting.logLevel) {
    errors += setting.IsLog(ServicesSetting::LogLevel::errors) ? 'y' : '-';
    results += setting.IsLog(ServicesSetting::LogLevel::results) ? 'y' : '-';
  }
  EXPECT_EQ(errors, "--yyy");
  EXPECT_EQ(results, "----y");
}

TEST_F(BackendSettings, SavingKeepsTheMembersThatOnlyTheTextHas) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "settings.json";
  // The copy gives SaveSetting an existing text, the only place from which a member unknown to
  // ServicesSetting can be carried over.
  std::filesystem::copy_file(Assets::Path("settings/ServicesSetting.json"), file);
  Services::setting().timeout = 9;
  Services::setting().SaveSetting(file);

  const Json saved = ParseJson(ReadFile(file).value());
  EXPECT_EQ(ReadJson<ServicesSetting>(saved).timeout, 9);
  EXPECT_EQ(saved.at("stores").at(0), Services::setting().stores.at(0).ToJson());
  EXPECT_TRUE(saved.contains("bazaarProductUri"));
}

}  // namespace
}  // namespace lumen
