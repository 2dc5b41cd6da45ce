/*
 * Pins down what `JudgeBuild` answers to a build for a given app config, and how `AppConfig` reads
 * and writes that config. `Judge` patches a config that lets the build in, turns it into text and
 * parses it as a fetched one would be, so parsing and judging are tested together. The later tests
 * apply the same judgement to the `Backend` settings and check that a config outlives being
 * stored.
 */
#include "startup/version_check.h"

#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/core/json.h"
#include "startup/app_config.h"

namespace lumen {
namespace {

// A config that lets version 1.0.9 in, with some members changed.
ConfigVerdict Judge(const char* changes, DeviceKind device = DeviceKind::android) {
  Json config = ParseJson(R"({"active": true, "android_version": "1.0.9", "ios_version": "1.0.9",
      "data": {"active_android": true, "active_ios": true, "android_app_link": "general"}})");
  // A merge patch goes into objects member by member, replaces arrays whole and removes what is
  // null. So `{"data": null}` takes away the whole of `data`, and `{"data": {"active_android":
  // false}}` changes one flag.
  config.merge_patch(ParseJson(changes));
  // The build is always 1.0.9 from the same market, so entries in `markets` for another one must
  // have no effect.
  return JudgeBuild(*AppConfig::FromJson(CompactJson(config)), {device, "1.0.9", Market::CafeBazaar});
}

TEST(VersionCheck, DecidesInOrderOfUrgency) {
  using enum ConfigVerdict::Kind;
  // Each row is a patch and the verdicts for android and iPhone. Being closed outranks a forced
  // update, and a forced update outranks an offered one. Versions compare by number, so 1.0.10 is
  // newer than 1.0.9, but the force lists match the exact text, so "109" does not force 1.0.9.
  // With `option` set, a newer version brings iPhone a notice and android an offer.
  const struct {
    const char* changes;
    ConfigVerdict::Kind android;
    ConfigVerdict::Kind iPhone;
  } cases[] = {
      {"{}", open, open},
      {R"({"active": false, "data": {"force_list": ["1.0.9"]}})", closed, closed},
      {R"({"data": null})", closed, closed},
      {R"({"data": {"active_android": false}})", closed, open},
      {R"({"android_version": "2.0.0", "data": {"force_list": ["1.0.9"]}})", mustUpdate, open},
      {R"({"data": {"ios_force_list": ["1.0.9"], "force_list": ["109"]}})", open, mustUpdate},
      {R"({"android_version": "1.0.10", "ios_version": "1.1", "data": {"option": true}})", mayUpdate, notice},
      // An unreadable version is no newer one, and hides nothing else.
      {R"({"android_version": "9.9.9.9.9", "ios_version": "2.0.0"})", open, mayUpdate},
      {R"({"android_version": null, "ios_version": "new", "data": {"force_list": ["1.0.9"]}})", mustUpdate,
       open},
      // The entry of the build's market has a say only when it gives a version.
      {R"({"data": {"markets": [{"type": "cafebazaar", "version": "2.0.0"}]}})", mayUpdate, mayUpdate},
      {R"({"ios_version": "3.0.0", "data": {"markets": [{"type": "CAFEBAZAAR", "version": "1.0.0"}]}})", open,
       open},
      {R"({"ios_version": "3.0.0", "data": {"markets": [{"type": "cafebazaar", "version": "x"}]}})", open,
       mayUpdate},
      {R"({"data": {"markets": [{"type": "cafebazaar", "version": "1", "isForce": true}]}})", mustUpdate,
       mustUpdate},
      {R"({"data": {"markets": [{"type": "cafebazaar", "version": "1", "isActive": false}]}})", closed,
       closed},
      {R"({"data": {"markets": [{"type": "cafebazaar", "isActive": false, "isForce": true}]}})", open, open},
      {R"({"data": {"markets": [{"type": "myket", "version": "1", "isActive": false}]}})", open, open},
  };
  for (const auto& [changes, android, iPhone] : cases) {
    EXPECT_EQ(Judge(changes).kind, android) << changes;
    EXPECT_EQ(Judge(changes, DeviceKind::iPhone).kind, iPhone) << changes;
  }
  // The same open config lets the editor in and keeps an unknown device out.
  EXPECT_EQ(Judge("{}", DeviceKind::editor).kind, open);
  EXPECT_EQ(Judge("{}", DeviceKind::other).kind, closed);
}

TEST(VersionCheck, PrefersTheMarketsOwnLink) {
  EXPECT_EQ(Judge("{}").storeLink, "general");
  // The entry gives no version, and its link is used all the same.
  EXPECT_EQ(Judge(R"({"data": {"markets": [{"type": "cafebazaar", "link": "own"}]}})").storeLink, "own");
}

// The services of a build call it the current version, so that a game of an older build that finds them
// running is offered the update, and a game of this build is not.
TEST(VersionCheck, TheServicesOfThisBuildCallItTheCurrentVersion) {
  const auto config = AppConfig::FromJson(CompactJson(Assets::ReadSettings("Backend")["appConfig"]));
  EXPECT_EQ(config->android_version, Application::Version());
  EXPECT_EQ(config->ios_version, Application::Version());
  for (const DeviceKind device : {DeviceKind::android, DeviceKind::iPhone}) {
    EXPECT_EQ(JudgeBuild(*config, {device, Application::Version()}).kind, ConfigVerdict::Kind::open);
    // Holds only while the current version is above 1.2.0.
    EXPECT_EQ(JudgeBuild(*config, {device, "1.2.0"}).kind, ConfigVerdict::Kind::mayUpdate);
  }
}

TEST(ApplicationConfig, SurvivesBeingStored) {
  // The time does not fit 32 bits and the text is not ASCII, so a narrowing or a wrong encoding on
  // the way through `ToJson` would show.
  const auto fetched = AppConfig::FromJson(
      R"({"server_time": 5000000000, "changes_fa": "تازه", "data": {"onlineServers": [{"port": 7}]}})");
  const auto stored = AppConfig::FromJson(fetched->ToJson());
  EXPECT_EQ(stored->server_time, 5'000'000'000);
  EXPECT_EQ(stored->changes_fa, "تازه");
  EXPECT_EQ(stored->data.onlineServers.at(0).port, 7);
  // The server was sent with a port only, so this is the default, and it survives storing too.
  EXPECT_EQ(stored->data.onlineServers.at(0).protocol, "Tcp");
  // `null` is valid JSON, but it must not pass for a config.
  EXPECT_ANY_THROW(AppConfig::FromJson("null"));
}

}  // namespace
}  // namespace lumen
