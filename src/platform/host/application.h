#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/default_port.h"
#include "platform/core/event.h"

namespace lumen {

enum class DeviceKind { android, iPhone, editor, other };
enum class Reachability { none, carrierData, localArea };

// Where a backend listens: "HOST[:PORT]", optionally after "http://" or "https://".
struct ServerAddress {
  // Throws std::invalid_argument, saying what is wrong with the text.
  static ServerAddress Parse(std::string_view text);

  // For example "http://127.0.0.1:17800/"; always ends in a slash.
  std::string Url() const;

  std::string host = "127.0.0.1";
  int port = kDefaultBackendPort;
  bool secure = false;
};

struct NetworkInterface {
  std::string name;
  std::string hardwareAddress;  // Twelve upper-case hexadecimal digits.
  bool isEthernet = false;
  bool isUp = false;
};

// What the running program knows of itself and of the device, and its few controls over both.
// Main thread only, apart from the constant facts (version, identifier, platform name).
class Application {
 public:
  // The folder of a named profile under $XDG_DATA_HOME. Throws for a name that is not a plain word.
  static std::filesystem::path ProfileFolder(std::string_view profile);

  // Creates and locks the folder, and opens the stored settings in it. Throws std::runtime_error with a
  // line for the player when the folder is unusable or another process holds it.
  static void Open(const std::filesystem::path& dataFolder);
  // Releases the folder and puts every switch below back to its default.
  static void Close();

  // The private folder. Before `Open` (in unit tests) it is a temporary one that `Close` removes.
  static const std::filesystem::path& DataFolder();
  // Random, made once for each data folder.
  static std::string DeviceId() { return InstallationSecret("device-id"); }
  // A random text made on first use and kept in a file of that name, which only the player can read.
  static std::string InstallationSecret(const std::string& name);

  static std::string Identifier() { return "com.lumen.pool"; }
  static std::string Version();
  // A desktop passes for an Android phone; tests may pretend otherwise.
  static DeviceKind Kind();
  static void SetKind(DeviceKind kind);
  static bool IsAndroid() { return Kind() == DeviceKind::android; }
  static bool IsEditor() { return Kind() == DeviceKind::editor; }
  static std::string PlatformName();

  static Reachability NetworkReachability();
  static std::vector<NetworkInterface> NetworkInterfaces();

  static const ServerAddress& Server();
  static void SetServer(ServerAddress address);

  // False while the window is minimised.
  static bool IsFocused();
  // Tells the scene's components of a focus change and the matching pause change at the next frame.
  static void SetFocused(bool focused);

  // Opens an address in the player's browser or store, never through a shell. As on a phone, the game
  // loses the focus and gets it back. Text that is no address with a scheme is logged and refused.
  static void OpenUrl(const std::string& url);
  // Replaces the desktop's opener, so that tests start no browser.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  // Raised at the next frame with an address that did not open: it was refused, or no browser took it.
  static Event<std::string>& UrlNotOpened();
  // For openers, from any thread.
  static void ReportUrlNotOpened(const std::string& url);

  // Asked when the player closes the window. A guard that returns true has put a question to the player
  // instead (whether to leave a match, say), and the game goes on; without one, or when it returns false,
  // the game ends after this frame. Stopping the program from outside is never asked.
  static void SetCloseGuard(std::function<bool()> guard);
  static bool GuardsClose();

  // Ends the program after this frame.
  static void Quit();
  static bool IsQuitting();
};

}  // namespace lumen
