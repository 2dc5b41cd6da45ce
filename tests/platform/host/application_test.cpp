/*
 * Tests what the application does at its border with the system: holding a data folder, checking
 * profile names and server addresses, and handing links to an opener. The link test also follows
 * the loss and return of focus through a component in the scene.
 */
#include "platform/host/application.h"

#include <gmock/gmock.h>

#include <fstream>

#include "platform/core/data_folder.h"
#include "support/scene_test.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class Host : public test::SceneTest {
 protected:
  // Runs before the members are destroyed, so the application lets go of its folder before the
  // temporary folder is removed.
  ~Host() override { Application::Close(); }

  test::TempFolder folder;
};

class FocusRecorder : public Component {
 public:
  std::vector<std::string> calls;

 protected:
  void OnFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focused" : "unfocused"); }
  void OnPause(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
};

TEST_F(Host, GivesAFolderToOneHolderAtATime) {
  const auto profile = folder.Path() / "one";
  // The matcher needs something to call, so this gives a function that takes the lock and releases
  // it on return. The path is copied because the function outlives the parameter.
  const auto lock = [](const std::filesystem::path& path) {
    return [path] { const DataFolderLock held(path); };
  };
  Application::Open(profile);
  EXPECT_THAT(lock(profile), ThrowsMessage<std::runtime_error>(HasSubstr("another running copy")));
  Application::Close();
  EXPECT_NO_THROW(lock(profile)());

  // A plain file stands where a parent folder is needed, so the lock fails for a reason other than
  // another holder.
  std::ofstream(folder.Path() / "file") << "in the way";
  EXPECT_THAT(lock(folder.Path() / "file" / "two"),
              ThrowsMessage<std::runtime_error>(HasSubstr("cannot use")));
}

TEST_F(Host, RefusesProfileNamesThatCouldLeaveTheDataFolder) {
  for (const char* name : {"", "..", "../other", "/etc", "a/b"}) {
    EXPECT_THROW(Application::ProfileFolder(name), std::invalid_argument) << name;
  }
}

TEST_F(Host, ReadsServerAddresses) {
  // Without a scheme or port, http and 17800 are filled in, while https brings its own 443. IPv6
  // addresses keep their brackets, which set the colons of the address apart from that of the
  // port.
  const std::pair<const char*, const char*> kCases[] = {
      {"pool.example", "http://pool.example:17800/"},
      {"10.0.0.2:81", "http://10.0.0.2:81/"},
      {"https://pool.example/", "https://pool.example:443/"},
      {"[::1]", "http://[::1]:17800/"},
      {"http://[::1]:81", "http://[::1]:81/"},
  };
  for (const auto& [text, url] : kCases) EXPECT_EQ(ServerAddress::Parse(text).Url(), url);
  for (const char* text :
       {"", ":80", "host:", "host:0", "host:70000", "host:8x", "host/path", "ftp://host", "a b"}) {
    EXPECT_THROW(ServerAddress::Parse(text), std::invalid_argument) << text;
  }
}

TEST_F(Host, OpeningAnAddressTakesTheFocusAndGivesItBack) {
  const auto& recorder = Scene::Add("Recorder").Add<FocusRecorder>();
  std::vector<std::string> opened;
  std::vector<std::string> notOpened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Application::UrlNotOpened().Set([&](const std::string& url) { notOpened.push_back(url); });

  for (const char* url :
       {"", "--help", "/etc/passwd", "FILE:///etc/passwd", "./a:b", "https://pool.example/?a=$(b)"}) {
    Application::OpenUrl(url);
  }
  // The focus is lost during the first run of frames and comes back in the second.
  RunFrames();
  EXPECT_FALSE(Application::IsFocused());
  RunFrames();
  EXPECT_THAT(opened, ElementsAre("https://pool.example/?a=$(b)"));
  EXPECT_THAT(notOpened, ElementsAre("", "--help", "/etc/passwd", "FILE:///etc/passwd", "./a:b"));
  EXPECT_THAT(recorder.calls, ElementsAre("unfocused", "paused", "focused", "resumed"));
  // The handler refers to a local list and must not outlive it.
  Application::UrlNotOpened().Clear();
}

}  // namespace
}  // namespace lumen
