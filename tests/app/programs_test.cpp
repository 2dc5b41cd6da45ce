#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <latch>
#include <regex>
#include <thread>

#include "app/command_line.h"
#include "app/service_starter.h"
#include "platform/http/http_client.h"
#include "platform/rooms/wire/messages.h"
#include "server/local_services.h"
#include "support/log_watch.h"
#include "support/programs.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::FileText;

constexpr auto kPatience = 10s;

std::optional<GameOptions> ReadGame(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "pool");
  return ReadGameOptions(static_cast<int>(arguments.size()), arguments.data());
}

std::optional<ServerOptions> ReadServer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "pool-server");
  return ReadServerOptions(static_cast<int>(arguments.size()), arguments.data());
}

bool Answers(int port) {
  const auto transfer = HttpClient::Send({.url = fmt::format("http://127.0.0.1:{}/check/", port)});
  HttpClient::Settle();
  return !transfer->Response().isNetworkError;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
  for (const auto until = std::chrono::steady_clock::now() + patience;
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
    if (condition()) return true;
  }
  return condition();
}

// The servers that have said where they serve in this log, by process id.
std::vector<pid_t> ServersIn(const std::filesystem::path& log) {
  const std::string text = FileText(log);
  const std::regex serving("Serving on .*; process (\\d+)");
  std::vector<pid_t> servers;
  for (auto line = std::sregex_iterator(text.begin(), text.end(), serving); line != std::sregex_iterator();
       ++line) {
    servers.push_back(std::stoi((*line)[1]));
  }
  return servers;
}

// A field of /proc/PID/stat, counted from the state, which is field 3.
long StatField(pid_t process, int field) {
  const std::string stat = FileText(fmt::format("/proc/{}/stat", process));
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string value;
  for (int i = 3; i <= field; ++i) fields >> value;
  return std::stol(value);
}

bool IsAlive(pid_t process) { return kill(process, 0) == 0; }

// The processes whose command line names something in the folder.
int ProcessesUsing(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    if (FileText(entry.path() / "cmdline").find(folder.string()) != std::string::npos) ++count;
  }
  return count;
}

void StopServer(pid_t server, int port) {
  kill(server, SIGTERM);
  EXPECT_TRUE(Eventually([&] { return !IsAlive(server); }));
  EXPECT_FALSE(Answers(port));
}

TEST(CommandLine, ReadsTheProgramsOptions) {
  EXPECT_FALSE(ReadGame({})->server);

  const auto options = ReadGame({"--profile", "two", "--server", "pool.example:81", "--size", "1600x720"});
  EXPECT_EQ(options->profile, "two");
  EXPECT_EQ(options->server->Url(), "http://pool.example:81/");
  EXPECT_EQ(std::pair(options->width, options->height), std::pair(1600, 720));

  for (const char* bad :
       {"--unknown", "stray", "--size=800", "--size=0x0", "--size=ax600", "--server=host:port"}) {
    EXPECT_ANY_THROW(ReadGame({bad})) << bad;
  }

  EXPECT_FALSE(ReadServer({})->idleStop);
  EXPECT_EQ(ReadServer({"--idle-stop", "90"})->idleStop, 90s);
  EXPECT_EQ(ReadServer({})->roomsPublicHost, "");
  const auto forwarded = ReadServer({"--rooms-address", "pool.example:18601"});
  EXPECT_EQ(std::pair(forwarded->roomsPublicHost, forwarded->roomsPublicPort),
            std::pair("pool.example"s, 18601));
  EXPECT_EQ(ReadServer({"--rooms-address", "pool.example"})->roomsPublicPort, 0);
  const auto sameHost = ReadServer({"--rooms-address", ":18601"});
  EXPECT_EQ(std::pair(sameHost->roomsPublicHost, sameHost->roomsPublicPort), std::pair(""s, 18601));
  for (const char* bad : {"--idle-stop=0", "--idle-stop=-5", "--idle-stop=soon", "--port=65535",
                          "--rooms-address=", "--rooms-address=pool:0", "--rooms-address=pool:x",
                          "--rooms-address=pool:65536"}) {
    EXPECT_ANY_THROW(ReadServer({bad})) << bad;
  }
}

TEST(LocalServices, RefuseABusyPortAndABusyFolder) {
  const test::TempFolder folder;
  server::LocalServices first({.dataFolder = folder.Path() / "first"});
  const auto other = folder.Path() / "other";
  EXPECT_THROW(server::LocalServices({.port = first.Port(), .dataFolder = other}), std::runtime_error);
  EXPECT_THROW(server::LocalServices({.roomsPort = first.Rooms().Port(), .dataFolder = other}),
               std::runtime_error);
  EXPECT_THROW(server::LocalServices({.dataFolder = folder.Path() / "first"}), std::runtime_error);
}

class Services : public testing::Test {
 protected:
  ServiceStarter::Options StarterOptions() const {
    return {.port = port, .dataFolder = folder.Path() / "services", .program = LUMEN_SERVER_PROGRAM};
  }
  std::filesystem::path Log() const { return ServiceStarter::LogFile(folder.Path() / "services"); }

  test::LogWatch log;
  const test::TempFolder folder;
  const int port = test::FreePortPair();
};

TEST_F(Services, AGameStartsThemInAProcessOfTheirOwnThatOutlivesIt) {
  // Whatever the game holds open, the server must not: a pipe's reader sees its end only once no process has
  // the writing end.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t game = fork();
  if (game == 0) {
    close(ends[0]);
    // As the game does: it builds its scene and opens its window meanwhile.
    ServiceStarter starter(StarterOptions());
    starter.Begin();
    starter.Await();
    raise(SIGKILL);
  }
  close(ends[1]);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  pollfd reader{.fd = ends[0], .events = POLLIN};
  EXPECT_EQ(poll(&reader, 1, 2000), 1) << "the server holds what the game had open";
  close(ends[0]);

  ASSERT_TRUE(Answers(port));
  const std::vector<pid_t> servers = ServersIn(Log());
  ASSERT_EQ(servers.size(), 1u) << FileText(Log());
  const pid_t server = servers[0];
  EXPECT_NE(StatField(server, 6), getsid(0)) << "its own session";
  EXPECT_EQ(StatField(server, 6), StatField(server, 5)) << "its own process group";
  EXPECT_THAT(FileText(fmt::format("/proc/{}/cmdline", server)), testing::HasSubstr("--idle-stop"));
  EXPECT_EQ(std::filesystem::read_symlink(fmt::format("/proc/{}/fd/0", server)), "/dev/null");
  EXPECT_EQ(std::filesystem::read_symlink(fmt::format("/proc/{}/fd/2", server)), Log());

  // Another game finds them and starts nothing.
  ServiceStarter(StarterOptions()).Check();
  EXPECT_EQ(ServersIn(Log()).size(), 1u);
  StopServer(server, port);
}

TEST_F(Services, OfTwoGamesThatStartThemAtOnceOneServes) {
  std::latch start(2);
  const auto game = [&] {
    ServiceStarter starter(StarterOptions());
    start.arrive_and_wait();
    starter.Check();
  };
  std::thread one(game), other(game);
  one.join();
  other.join();

  ASSERT_TRUE(Answers(port));
  const std::vector<pid_t> servers = ServersIn(Log());
  ASSERT_EQ(servers.size(), 1u) << FileText(Log());
  EXPECT_TRUE(Eventually([&] { return ProcessesUsing(folder.Path()) == 1; }));
  // A second server, unless the second game came too late to start one, found the folder or the port taken.
  std::istringstream lines(FileText(Log()));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with("Serving on ") || line.starts_with("pool-server: cannot")) << line;
  }
  StopServer(servers[0], port);
}

TEST_F(Services, AGameWithoutTheServerSaysSo) {
  log.Expect("The local services did not start: /nowhere/pool-server is missing");
  ServiceStarter::Options options = StarterOptions();
  options.program = "/nowhere/pool-server";
  ServiceStarter starter(options);
  starter.Check();
  starter.Check();
  EXPECT_EQ(log.Count("The local services did not start"), 1) << "once, not at every check";
  EXPECT_FALSE(Answers(port));
}

// A room connection on the loopback port next to the backend's.
int ConnectToRooms(int port) {
  const int room = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in rooms{
      .sin_family = AF_INET, .sin_port = htons(port + 1), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(connect(room, reinterpret_cast<const sockaddr*>(&rooms), sizeof rooms), 0);
  return room;
}

// Whether the whole frame went out: a service that has just stopped takes none.
bool TrySendFrame(int room, const rooms::Bytes& body) {
  rooms::Bytes frame;
  for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(body.size() >> shift));
  frame.insert(frame.end(), body.begin(), body.end());
  return send(room, frame.data(), frame.size(), MSG_NOSIGNAL) == std::ssize(frame);
}

void SendFrame(int room, const rooms::Bytes& body) { ASSERT_TRUE(TrySendFrame(room, body)); }

// Says hello as a guest, in the protocol of this build, and waits for the welcome. The room application that
// the services' settings give their games is "lumen-pool" 1.0.
void SayHello(int room, const std::string& appVersion = "1.0") {
  SendFrame(room, rooms::wire::EncodeRequest(rooms::wire::Hello{
                      .appId = "lumen-pool", .appVersion = appVersion, .userId = "guest-1", .secret = "s"}));
  std::array<std::uint8_t, 256> reply{};
  const ssize_t length = recv(room, reply.data(), reply.size(), 0);
  ASSERT_GT(length, 4);
  const auto notice = rooms::wire::DecodeNotice(std::span(reply).subspan(4, length - 4));
  ASSERT_TRUE(notice && std::holds_alternative<rooms::wire::Welcome>(*notice));
}

// What a game of that version asks every few seconds.
bool Probes(int port, std::string_view version) {
  const auto transfer =
      HttpClient::Send({.url = fmt::format("http://127.0.0.1:{}/check/pool/{}/guest", port, version)});
  HttpClient::Settle();
  return transfer->Response().status == 200;
}

// A request of that version which the backend refuses: its link is unknown.
bool AsksInVain(int port, std::string_view version) {
  const auto transfer =
      HttpClient::Send({.url = fmt::format("http://127.0.0.1:{}/nothing/pool/{}/guest", port, version),
                        .method = HttpMethod::put,
                        .body = "x"});
  HttpClient::Settle();
  return transfer->Response().status != 200;
}

// A welcomed room connection holds them, and so do answered requests from games of their version; once
// neither has come for the idle time, they stop, whatever games of another version ask, whatever requests of
// their version the backend refuses, and however strangers connect. Else a server of an old build, which
// refuses a new game's room hello, would serve that game's probes forever.
TEST_F(Services, TheyStopOnceNoGameOfTheirVersionHasUsedThemForTheIdleTime) {
  std::filesystem::create_directories(folder.Path() / "services");
  const pid_t server = test::Spawn({LUMEN_SERVER_PROGRAM, "--port", std::to_string(port), "--data",
                                    (folder.Path() / "services").string(), "--idle-stop", "2"},
                                   {}, Log());
  ASSERT_TRUE(Eventually([&] { return Answers(port); }));
  const auto exited = [&] { return waitpid(server, nullptr, WNOHANG) == server; };
  const std::string version = Application::Version();

  const int room = ConnectToRooms(port);
  SayHello(room);
  std::this_thread::sleep_for(3s);
  EXPECT_FALSE(exited()) << "a game in a room";
  close(room);

  // One never says a hello that this service can read; the other names an application of another build.
  const int stranger = ConnectToRooms(port);
  const int otherBuild = ConnectToRooms(port);
  SayHello(otherBuild, "0.0.1");
  // The service drops a client that falls silent, so this one goes on speaking.
  const auto ping = [&] { return TrySendFrame(otherBuild, rooms::wire::EncodeRequest(rooms::wire::Ping{})); };
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(ping());
    ASSERT_TRUE(Probes(port, version)) << "a game that asks the backend";
  }

  EXPECT_TRUE(Eventually([&] {
    Probes(port, "0.9.0");
    AsksInVain(port, version);
    ping();
    Answers(port);
    return exited();
  })) << "games of other versions, or refused requests, keep them";
  EXPECT_FALSE(Answers(port));
  EXPECT_THAT(FileText(Log()), testing::HasSubstr("No game has used the services for 2 s: stopping"));
  close(stranger);
  close(otherBuild);
}

// An update leaves the services of the build before it running. A game replaces those that a game of an older
// build started, on the same data. It leaves alone those of a newer build, which stop once no game of theirs
// uses them and tell this game to update meanwhile, and those that somebody started by hand.
TEST_F(Services, AGameReplacesTheServicesThatAGameOfAnOlderBuildStarted) {
  struct Found {
    const char* program;
    const char* version;
    bool isStartedByAGame;
    bool isReplaced;
  };
  const std::filesystem::path data = folder.Path() / "services";
  std::filesystem::create_directories(data);
  for (const Found& found : {Found{LUMEN_OLDER_SERVER_PROGRAM, LUMEN_OLDER_SERVER_VERSION, true, true},
                             Found{LUMEN_OLDER_SERVER_PROGRAM, LUMEN_OLDER_SERVER_VERSION, false, false},
                             Found{LUMEN_NEWER_SERVER_PROGRAM, LUMEN_NEWER_SERVER_VERSION, true, false}}) {
    SCOPED_TRACE(
        fmt::format("{}, started {}", found.version, found.isStartedByAGame ? "by a game" : "by hand"));
    std::filesystem::remove(Log());
    std::vector<std::string> arguments{found.program, "--port", std::to_string(port), "--data",
                                       data.string()};
    if (found.isStartedByAGame) arguments.insert(arguments.end(), {"--idle-stop", "300"});
    const pid_t other = test::Spawn(arguments, {}, Log());
    ASSERT_TRUE(Eventually([&] { return Answers(port); }));
    ASSERT_THAT(FileText(Log()), testing::HasSubstr(fmt::format("version {};", found.version)));

    ServiceStarter starter(StarterOptions());
    starter.Check();
    if (found.isReplaced) {
      int status = -1;
      const bool hasStopped = Eventually([&] { return waitpid(other, &status, WNOHANG) == other; });
      if (!hasStopped) test::Stop(other);
      EXPECT_TRUE(hasStopped && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "asked to stop, as by hand";
      ASSERT_TRUE(Eventually([&] { return ServersIn(Log()).size() == 2; })) << FileText(Log());
      const std::vector<pid_t> servers = ServersIn(Log());
      EXPECT_EQ(std::filesystem::read_symlink(fmt::format("/proc/{}/exe", servers[1])), LUMEN_SERVER_PROGRAM);
      EXPECT_THAT(FileText(Log()), testing::HasSubstr(fmt::format("version {};", Application::Version())));
      StopServer(servers[1], port);
    } else {
      starter.Check();
      EXPECT_EQ(ServersIn(Log()).size(), 1u) << FileText(Log());
      EXPECT_EQ(waitpid(other, nullptr, WNOHANG), 0) << "still serving";
      EXPECT_TRUE(Answers(port));
      test::Stop(other);
    }
  }
}

}  // namespace
}  // namespace lumen
