/*
 * Turns the command lines of the game and of its server into option structs, and runs a program's
 * body with failures turned into an exit code. Each reader binds a struct's fields to a CLI11 app
 * and lets Parse run it; the library fills the plain fields, and callbacks convert the texts that
 * need more work. A request for help or the version comes back as nullopt, while a bad value
 * leaves as an exception. RunProgram prints that exception if the reading happens inside its body.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "platform/core/data_folder.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;
// The room service takes the port after the backend's.
constexpr int kHighestBackendPort = 65534;
constexpr int kHighestPort = 65535;
// One week, 604800 seconds.
constexpr int kLongestIdleStop = 7 * 24 * 60 * 60;

int ReadSide(const std::string& text) {
  // A text that is no number becomes 0, which the range check refuses with the same message as a
  // side that is too small or too large.
  const int side = ParseNumber<int>(text).value_or(0);
  if (side >= kSmallestSide && side <= kLargestSide) return side;
  throw std::invalid_argument(
      fmt::format("--size: each side must be from {} to {}", kSmallestSide, kLargestSide));
}

void ReadSize(const std::string& text, GameOptions& options) {
  // Exactly two parts are needed, so both "1280" and "1280x720x2" are refused.
  const std::vector<std::string> sides = Split(text, 'x');
  if (sides.size() != 2) throw std::invalid_argument("--size: expected WIDTHxHEIGHT, such as 1280x720");
  options.width = ReadSide(sides[0]);
  options.height = ReadSide(sides[1]);
}

void ReadRoomsAddress(const std::string& text, ServerOptions& options) {
  // ":PORT" keeps the host that the game asked for, as a forward on one machine needs.
  const size_t colon = text.rfind(':');
  // Without a colon, rfind gives npos and the whole text is the host. ":17801" gives an empty
  // host, which is accepted because a colon is there; only an empty text lacks both.
  const std::string host = text.substr(0, colon);
  if ((host.empty() && colon == std::string::npos) || host.find_first_of(" /\\\"") != std::string::npos)
    throw std::invalid_argument(
        "--rooms-address: expected HOST[:PORT] or :PORT, such as pool.example.org:17801");
  // Set before the port is checked. A bad port then throws with the struct half filled, which does
  // no harm while the struct is local to the reader that the exception leaves.
  options.roomsPublicHost = host;
  // The port stays 0, which stands for the room service's own.
  if (colon == std::string::npos) return;
  // 0 stands for an unreadable number, as it is outside the range anyway.
  const int port = ParseNumber<int>(text.substr(colon + 1)).value_or(0);
  if (port < 1 || port > kHighestPort)
    throw std::invalid_argument("--rooms-address: the port must be from 1 to 65535");
  options.roomsPublicPort = port;
}

// False when the user asked only for the help or the version.
bool Parse(CLI::App& app, int argc, const char* const* argv) {
  app.set_version_flag("--version", "Lumen Pool " LUMEN_VERSION);
  try {
    // CLI11 reports help and version by throwing a CLI::Success. Its other parse errors are not
    // caught here and go on to the caller.
    app.parse(argc, argv);
    return true;
  } catch (const CLI::Success& request) {
    // Prints the requested text and returns a code; it does not end the process.
    app.exit(request);
    return false;
  }
}

}  // namespace

std::optional<GameOptions> ReadGameOptions(int argc, const char* const* argv) {
  // The callbacks write here through a reference, so it has to outlive the parsing. An option that
  // is not given keeps the default from the struct.
  GameOptions options;
  CLI::App app("Lumen Pool: online 8-ball and 9-ball.", "pool");
  app.add_option("--profile", options.profile, "Play as another player, with a data folder of that name")
      ->type_name("NAME");
  app.add_option_function<std::string>(
         "--server", [&](const std::string& text) { options.server = ServerAddress::Parse(text); },
         "Use this backend instead of the services on this machine")
      ->type_name("HOST[:PORT]");
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { ReadSize(text, options); }, "The window's size (1280x720)")
      ->type_name("WxH");
  app.add_option("--scene", options.scene, "Start in another scene than the game's")->type_name("NAME");
  return Parse(app, argc, argv) ? std::optional(options) : std::nullopt;
}

std::optional<ServerOptions> ReadServerOptions(int argc, const char* const* argv) {
  ServerOptions options;
  CLI::App app("The backend and the room service of Lumen Pool.", "pool-server");
  app.add_option("--listen", options.address, "The address to listen on (loopback)")->type_name("ADDRESS");
  app.add_option("--port", options.port, "The backend's port; the room service takes the next. 0 for any two")
      ->type_name("N")
      ->capture_default_str()
      ->check(CLI::Range(0, kHighestBackendPort).description(""));
  app.add_option("--data", options.dataFolder, "The data folder (the one that the game's own services use)")
      ->type_name("DIR");
  app.add_option_function<int>(
         "--idle-stop", [&](int seconds) { options.idleStop = std::chrono::seconds(seconds); },
         "Stop once no game has used the services for so long (by default, serve until stopped)")
      ->type_name("SECONDS")
      ->check(CLI::Range(1, kLongestIdleStop).description(""));
  app.add_option_function<std::string>(
         "--rooms-address", [&](const std::string& text) { ReadRoomsAddress(text, options); },
         "The room service's address to hand out, when games reach the services through a forward or a "
         "proxy (by default the backend's host as the game asked for it, and the room service's port)")
      ->type_name("HOST[:PORT]");
  if (!Parse(app, argc, argv)) return std::nullopt;
  // Filled in only after parsing, so a request for help never looks the folder up. Without --data,
  // the server thus shares the folder that the game gives to the services it starts.
  if (options.dataFolder.empty()) options.dataFolder = DefaultServicesFolder();
  return options;
}

std::filesystem::path DefaultServicesFolder() { return DataRoot() / "services"; }

int RunProgram(const char* name, const std::function<void()>& body) {
  // A peer that hangs up is an error on its socket, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  // CLI11's parse errors derive from std::exception too, so a bad option ends as one line and a
  // failure code, like any other failure of the body.
  try {
    body();
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}: {}\n", name, failure.what());
    return EXIT_FAILURE;
  }
}

}  // namespace lumen
