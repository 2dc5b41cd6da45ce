/*
 * Covers what is kept on disk: encrypted and plain settings, serialised objects and screenshots,
 * and the cipher beneath the encrypted ones. Saving such a setting encrypts the text and stores it
 * as Base64; loading undoes both and yields nothing when a step fails. Preferences and Application
 * are static, so the fixture closes the first before a test and the second after it.
 */
#include <gmock/gmock.h>

#include "platform/core/crypto.h"
#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "platform/render/texture.h"
#include "servicelib/crypt.h"
#include "servicelib/player_data.h"
#include "servicelib/serialization.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

constexpr std::string_view kKey = "0123456789abcdef";

// The expected bytes come from `openssl enc -aes-N-ecb -nopad` over the zero-filled text.
TEST(Cipher, MatchesTheOpensslCommand) {
  // Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256. The text has 18 bytes and is
  // filled up to 32, hence two blocks of output.
  const std::pair<std::string, std::string> cases[] = {
      {"0123456789abcdef", "b6b88af685e64e059e800818da775b5caa0fe4c18ecced21c76dcb35168bdb7c"},
      {"0123456789abcdef01234567", "ca78af54fa2d01d0ddbc036ef67814c6f1656780c630f0c563a466c5b0e93943"},
      {"0123456789abcdef0123456789abcdef",
       "6e593008f3f289f5c397fee6d8634c1c799c759c0952d86d73668376cd4b25f6"},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(HexEncode(Crypt::Encrypt("Lumen Pool: 8-ball", key)), expected);
}

TEST(Cipher, FillsOnlyPartialBlocksAndReadsTheKeyAsAscii) {
  for (const std::string text : {"", "abc", "sixteen letters!", "سلام دنیا"}) {
    const std::string cipher = Crypt::Encrypt(text, kKey);
    // Empty text gives no block, and 16 bytes give exactly one with no extra block of filling. The
    // last text has 17 bytes in UTF-8 and needs 32.
    EXPECT_EQ(cipher.size(), (text.size() + 15) / 16 * 16);
    EXPECT_EQ(Crypt::Decrypt(cipher, kKey), text);
  }
  // The accented letter counts as one character and becomes a question mark. Taken as its two
  // UTF-8 bytes it would make the key 17 bytes long, which AES does not accept.
  EXPECT_EQ(Crypt::Encrypt("a", "é123456789abcdef"), Crypt::Encrypt("a", "?123456789abcdef"));
  EXPECT_ANY_THROW(Crypt::Decrypt("short", kKey));
  EXPECT_THAT(Crypt::GenerateKey(), testing::MatchesRegex("[0-9]{16}"));
  EXPECT_EQ(Crypt::GenerateKey("abc", '-'), "abc-------------");
}

class Storage : public test::SceneTest {
 protected:
  Storage() { Preferences::Close(); }
  ~Storage() override { Application::Close(); }
};

TEST_F(Storage, EncryptedSettingsLoadAsNothingUnlessTheyAreSound) {
  PlayerData::Save("token", "secret", kKey);
  EXPECT_EQ(Preferences::GetText("token"), Base64Encode(Crypt::Encrypt("secret", kKey)));
  log.Expect("Saving the setting token");
  // A key of unusable length is logged and must leave the earlier value in place.
  PlayerData::Save("token", "other", "short key");
  EXPECT_EQ(PlayerData::Load("token", kKey), "secret");

  log.Expect("Loading the setting");
  EXPECT_FALSE(PlayerData::Load("token", "fedcba9876543210"));
  Preferences::SetText("damaged", "not Base64!");
  PlayerData::Save("empty", "", kKey);
  // An empty text cannot be told from an absent one after loading.
  for (const char* key : {"damaged", "empty", "absent"}) EXPECT_FALSE(PlayerData::Load(key, kKey)) << key;
}

TEST_F(Storage, PlainSettingsKeepTheirTypeAndAreListed) {
  log.Expect("save data : value must be");
  PlayerData::InitialPrefsFromJson(R"({"name":"Ada","age":36,"ratio":0.5,"on":true,"list":[]})");
  EXPECT_EQ(Preferences::GetInt("on"), 1);
  EXPECT_EQ(Preferences::GetFloat("ratio"), 0.5f);
  // The list is refused with a log line and left out. The summary holds the other values as text,
  // though they are stored under their own types.
  EXPECT_EQ(Preferences::GetText("savedata"), R"({"name":"Ada","age":"36","ratio":"0.5","on":"True"})");

  // With these flags the save also removes the earlier settings, the summary included.
  PlayerData::Save("only", PlayerData::Plain{1}, false, true);
  EXPECT_THAT(Preferences::Keys(), testing::ElementsAre("only"));
}

TEST_F(Storage, ASerialisedFileHoldsOnlyTheLatestObjectAndItsType) {
  const auto file = Application::DataFolder() / "object";
  // The longer object goes first: if the second write did not cut the file, its remains would
  // follow the shorter one.
  Utils::Serialize(std::vector<int>(50, 7), file);
  Utils::Serialize(std::vector<int>{1}, file);
  EXPECT_THAT(Utils::DeserializeFile<std::vector<int>>(file), testing::ElementsAre(1));
  EXPECT_ANY_THROW(Utils::DeserializeFile<std::string>(file));

  EXPECT_EQ(Utils::Deserialize<Vector3>(Utils::Serialize(Vector3{1, 0.1f, 3}).value()), Vector3(1, 0.1f, 3));
  // A type that cannot be serialised gives an empty result, not an exception.
  EXPECT_FALSE(Utils::Serialize(std::tm{}));
}

TEST_F(Storage, AScreenshotLandsInsideThePrivateFolder) {
  std::filesystem::path file;
  Scene::Add("Host").Add<Component>().Start(
      Utils::ScreenshotAndSave([&](const std::string& path) { file = path; }));
  RunFrames(2);
  EXPECT_EQ(file.parent_path(), Application::DataFolder());
  // The path is taken relative to the data folder, despite its leading slash.
  EXPECT_GT(Utils::LoadImageFile("/" + file.filename().string())->Width(), 1);
  EXPECT_FALSE(Utils::LoadImageFile("/absent.png"));
}

}  // namespace
}  // namespace lumen
