#include <gmock/gmock.h>

#include "app/command_line.h"
#include "app/service_keeper.h"
#include "platform/http/http_client.h"
#include "server/local_services.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

std::optional<GameOptions> ReadGame(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "pool");
  return ReadGameOptions(static_cast<int>(arguments.size()), arguments.data());
}

bool Answers(int port) {
  const auto transfer = HttpClient::Send({.url = fmt::format("http://127.0.0.1:{}/check/", port)});
  HttpClient::Settle();
  return !transfer->Response().isNetworkError;
}

TEST(CommandLine, ReadsTheGamesOptions) {
  EXPECT_FALSE(ReadGame({})->server);

  const auto options = ReadGame({"--profile", "two", "--server", "pool.example:81", "--size", "1600x720"});
  EXPECT_EQ(options->profile, "two");
  EXPECT_EQ(options->server->Url(), "http://pool.example:81/");
  EXPECT_EQ(std::pair(options->width, options->height), std::pair(1600, 720));

  for (const char* bad :
       {"--unknown", "stray", "--size=800", "--size=0x0", "--size=ax600", "--server=host:port"}) {
    EXPECT_ANY_THROW(ReadGame({bad})) << bad;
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

TEST(ServiceKeeper, TakesOverWhenTheServingGameCloses) {
  const test::LogWatch log;
  const test::TempFolder folder;
  std::optional<server::LocalServices> first(server::LocalServices::Options{.dataFolder = folder.Path()});
  const int port = first->Port();
  const int roomsPort = first->Rooms().Port();
  ServiceKeeper keeper(port, roomsPort, folder.Path());
  keeper.Check();
  keeper.Check();
  EXPECT_FALSE(keeper.IsServing());
  EXPECT_TRUE(Answers(port));

  first.reset();
  keeper.Check();
  EXPECT_TRUE(keeper.IsServing());
  EXPECT_THROW(server::LocalServices({.roomsPort = roomsPort, .dataFolder = folder.Path() / "other"}),
               std::runtime_error);
  EXPECT_TRUE(Answers(port));
}

}  // namespace
}  // namespace lumen
