/*
 * Holds the program's own state, from the data folder and its lock to focus, server and hooks, in
 * one State object that Close replaces as a whole. Open starts with Close, then takes the lock,
 * and only then opens the settings. Focus changes and failed addresses are posted to the frame
 * loop, so their listeners run from there rather than inside the call. OpenUrl checks the address
 * first, then hands it to the installed opener or starts the desktop's.
 */
#include "platform/host/application.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "platform/scene/frame_loop.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

struct State {
  // A folder without a lock is one that DataFolder made, and it goes with the state. A locked one
  // is the player's and must stay. The error code keeps a failed removal from throwing out of the
  // destructor.
  ~State() {
    std::error_code ignored;
    if (!lock && !folder.empty()) fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::optional<DataFolderLock> lock;  // Absent while the folder is a temporary one.
  std::map<std::string, std::string> secrets;
  ServerAddress server;
  std::function<void(const std::string&)> urlOpener;
  std::function<bool()> closeGuard;
  bool focused = true;
  bool quitting = false;
};

// Holds a value from the start, and Close puts in a new one, so the functions below use it without
// a test.
std::optional<State> state(std::in_place);
// Atomic and outside State, because the platform name may be asked for from other threads. Close
// therefore has to reset it separately.
std::atomic<DeviceKind> deviceKind = DeviceKind::android;

// True for a text made only of ASCII letters, digits and the given punctuation; false for an empty
// one.
bool ConsistsOf(std::string_view text, std::string_view punctuation) {
  const std::string allowed = fmt::format("{}{}{}", kLetters, kDigits, punctuation);
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// Addresses come from the server, and the desktop's opener would just as well open a local file or take the
// text for an option.
bool IsRemoteAddress(std::string_view url) {
  const std::size_t colon = url.find(':');
  // The first character must be a letter, which rules out options such as "--x:y" and paths such
  // as "/tmp/a:b". A found colon means that the text is not empty, as front() requires.
  if (colon == std::string_view::npos || kLetters.find(url.front()) == std::string_view::npos) return false;
  const std::string scheme(url.substr(0, colon));
  return ConsistsOf(scheme, "+-.") && !EqualsIgnoreCase(scheme, "file");
}

// Takes a copy because the argument array needs writable characters. The address goes to the
// program as one argument, so no shell interprets it.
void OpenOnDesktop(std::string url) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), url.data(), nullptr};
  // The browser outlives the game, and must not keep its ports and its lock.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  // Returns the error number itself rather than setting errno.
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning("Cannot open {}: {}: {}", url, program, std::strerror(error));
    Application::ReportUrlNotOpened(url);
    return;
  }
  // The opener ends once it has handed the address on; it fails when no program takes it.
  std::thread([child, url] {
    // Waiting blocks, hence the thread of its own; it also reaps the child. The thread outlives
    // this call and so works on copies of `child` and `url`.
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    FrameLoop::Post([url] { Log::Warning("No program opened {}", url); });
    Application::ReportUrlNotOpened(url);
  }).detach();
}

}  // namespace

// With dots and slashes refused, a name such as ".." or "a/b" cannot lead out of the profiles
// folder.
fs::path Application::ProfileFolder(std::string_view profile) {
  if (!ConsistsOf(profile, "-_")) {
    throw std::invalid_argument("a profile name may hold only letters, digits, '-' and '_'");
  }
  return DataRoot() / "profiles" / profile;
}

void Application::Open(const fs::path& dataFolder) {
  Close();
  // The lock must come before the folder is set. If locking throws, the folder is still empty, and
  // the destructor of State has nothing to remove; the other way round it would delete the
  // player's data.
  state->lock.emplace(dataFolder);
  state->folder = dataFolder;
  Preferences::Open(dataFolder / "settings.db");
}

void Application::Close() {
  // The settings go first, since replacing the state releases their folder or, for a temporary
  // one, deletes it.
  Preferences::Close();
  state.emplace();
  deviceKind = DeviceKind::android;
}

// Makes the temporary folder on first use. The reference holds until Open or Close replaces the
// state.
const fs::path& Application::DataFolder() {
  if (state->folder.empty()) state->folder = CreateTemporaryFolder();
  return state->folder;
}

std::string Application::InstallationSecret(const std::string& name) {
  // An empty entry means that it has not been read yet. If reading throws, the entry stays empty
  // and the next call tries again.
  std::string& secret = state->secrets[name];
  if (secret.empty()) secret = ReadOrCreateSecret(DataFolder() / name);
  return secret;
}

std::string Application::Version() { return LUMEN_VERSION; }

DeviceKind Application::Kind() { return deviceKind; }

void Application::SetKind(DeviceKind kind) { deviceKind = kind; }

std::string Application::PlatformName() {
  switch (Kind()) {
    case DeviceKind::android:
      return "Android";
    case DeviceKind::iPhone:
      return "iPhone";
    case DeviceKind::editor:
      return "Editor";
    case DeviceKind::other:
      break;
  }
  return "Linux";
}

const ServerAddress& Application::Server() { return state->server; }

void Application::SetServer(ServerAddress address) { state->server = std::move(address); }

bool Application::IsFocused() { return state->focused; }

void Application::SetFocused(bool focused) {
  FrameLoop::Post([focused] {
    // Compared when the posted call runs, not when it is made, so setting the same value twice
    // notifies once.
    if (std::exchange(state->focused, focused) == focused) return;
    FrameLoop::NotifyFocus(focused);
    FrameLoop::NotifyPause(!focused);
  });
}

void Application::OpenUrl(const std::string& url) {
  // Comes before the choice of opener, so a replaced opener gets only accepted addresses too.
  if (!IsRemoteAddress(url)) {
    Log::Warning("Not an address that may be opened: \"{}\"", url);
    ReportUrlNotOpened(url);
    return;
  }
  if (state->urlOpener) {
    state->urlOpener(url);
  } else {
    OpenOnDesktop(url);
  }
  // A window that has already lost the focus must not be given it by the return below.
  if (!IsFocused()) return;
  // A frame apart, so that a routine waiting on either state sees it.
  SetFocused(false);
  // Calling SetFocused(true) directly would post both changes together; the outer post delays the
  // second by one more round.
  FrameLoop::Post([] { SetFocused(true); });
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  state->urlOpener = std::move(opener);
}

Event<std::string>& Application::UrlNotOpened() {
  // Lives outside State, so subscribers remain across Close and Open.
  static Event<std::string> event;
  return event;
}

void Application::ReportUrlNotOpened(const std::string& url) {
  FrameLoop::Post([url] { UrlNotOpened()(url); });
}

void Application::SetCloseGuard(std::function<bool()> guard) { state->closeGuard = std::move(guard); }

// Without a guard the first test ends it, as calling an empty std::function would throw.
bool Application::GuardsClose() { return state->closeGuard && state->closeGuard(); }

void Application::Quit() { state->quitting = true; }

bool Application::IsQuitting() { return state->quitting; }

}  // namespace lumen
