/*
 * Runs the real matchmaking component against an in-process room server, with every other phone
 * played by a hand-driven guest. Simulated time moves in Step, which advances the clock, runs the
 * scene's frames and then exchanges network traffic; the other helpers wait by repeating it. A
 * typical case hosts rooms with published records, calls Search and then checks the counts in
 * Witness. The client, the configuration and the preferences are shared by the whole process, so
 * the fixture sets them up and puts them back around each case.
 */
#include "match/match_making.h"

#include <gmock/gmock.h>

#include "config/config.h"
#include "match/room.h"
#include "match/view_ids.h"
#include "platform/host/preferences.h"
#include "platform/rooms/view.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "startup/app_config.h"
#include "support/room_network.h"
#include "support/scene_test.h"

namespace lumen::test {
namespace {

using rooms::DisconnectCause;
using testing::ElementsAre;

// Guests must create their rooms in the lobby that a search for RecordFor's mode enters, or the
// search would find none of them. The first joining test checks this against the stored "lobby".
constexpr char kLobby[] = "Harbour 1.0";

// Keeps a tally of callbacks, so that a case can tell "once" from "at least once". Causes are kept
// in order of arrival.
class Witness : public MatchMakingCallback {
 public:
  void OnConnect() override { ++connects; }
  void OnTimeout() override { ++timeouts; }
  void OnDisconnect(DisconnectCause cause) override { causes.push_back(cause); }
  void OnCreateRoom() override { ++roomsCreated; }
  void OnMatchFound(bool) override { ++matchesFound; }
  void OnNoMatchFound() override { ++givenUp; }

  int connects = 0, timeouts = 0, roomsCreated = 0, matchesFound = 0, givenUp = 0;
  std::vector<DisconnectCause> causes;
};

// Another phone's end of the ready-up call.
class ReadyupEnd : public Component {
 public:
  void OnReadyup() { ++calls; }
  Ref<rooms::View> view;
  int calls = 0;
};

// With the defaults, a search accepts rank 7 (5 + 2) but neither 8 nor 2. Cases change one
// argument to make a room unsuitable for exactly one reason.
std::shared_ptr<Room> RecordFor(int rank = 5, int fee = 50, std::uint8_t maxPlayers = 2) {
  const auto room = std::make_shared<Room>();
  room->mode->name = "Harbour";
  room->mode->rank = rank;
  room->mode->rankRange = 2;
  room->mode->fee = fee;
  room->mode->maxPlayers = maxPlayers;
  return room;
}

// This process is one phone with the real matchmaking; the guests play the others by hand.
class Matchmaking : public SceneTest, protected RoomNetwork {
 protected:
  // The configuration and the server list must be in place before the scene is built and
  // SwitchOnline reads them. Clearing the preferences keeps a room remembered by an earlier case
  // from looking like one to rejoin.
  Matchmaking() {
    frameSeconds = kFrame;
    Time::SimulateDate(1'800'000'000);
    Preferences::Clear();
    GameManager::instance = &session;
    GameManager::SetConfig(std::make_shared<Config>());
    GameManager::Config().serverConfig = std::make_shared<AppConfig>();
    Servers() = {EntryFor(server.Port())};
    Include(client);
    client.userId = "me";
    client.token = TokenOf("me");
    Scene::Build([&] {
      matchMaking = Scene::Add("MatchMaking").Add<MatchMaking>();
      witness = Scene::Add("Witness").Add<Witness>();
    });
  }

  // The main client outlives the fixture, so its connection and settings are dropped here and do
  // not reach the next case.
  ~Matchmaking() override {
    client.Disconnect();
    client.Dispatch();
    client.settings = {};
    GameManager::SetConfig(nullptr);
    Preferences::Clear();
  }

  static std::vector<OnlineServer>& Servers() {
    return GameManager::Config().serverConfig->data.onlineServers;
  }

  static OnlineServer EntryFor(int port) {
    return {.active = true, .version = "", .server = "127.0.0.1", .port = port};
  }

  void Step() {
    now += kFrame;
    RunFrames();
    Exchange();
  }

  void Play(double seconds) {
    for (const double end = now + seconds; now < end;) Step();
  }

  // The condition is tested before each step, so one that holds already costs no time. A failed
  // assertion returns from this function only and the caller carries on, which is why Search asks
  // again whether it is in a room before reading the name.
  void PlayUntil(const std::function<bool()>& condition) {
    for (const double end = now + 30; !condition(); Step()) ASSERT_LT(now, end);
  }

  void GoOnline() {
    matchMaking->SwitchOnline();
    PlayUntil([&] { return client.IsOnMaster(); });
  }

  // Gives the name of the room that the search ends up in.
  std::string Search(std::shared_ptr<Room> record = RecordFor(), const std::string& roomId = "") {
    GoOnline();
    matchMaking->SearchForMatch(std::move(record), roomId);
    PlayUntil([&] { return client.InRoom(); });
    return client.InRoom() ? client.CurrentRoom()->name : "";
  }

  // Only listed properties show in the lobby, so "room" has to be named for searchers to read the
  // record. The closing Exchange lets the server create the room before the next one is asked for,
  // which fixes their order.
  RoomGuest& Host(const std::string& name, const rooms::Properties& properties, int maxPlayers = 2) {
    RoomGuest& host = Connect(name);
    host.CreateRoom(name, {.maxPlayers = maxPlayers, .properties = properties, .listedProperties = {"room"}},
                    kLobby);
    Exchange();
    return host;
  }

  RoomGuest& Visit(const std::string& room, const std::string& user = "visitor") {
    RoomGuest& guest = Connect(user);
    guest.JoinRoom(room);
    Exchange();
    return guest;
  }

  // A view with the matchmaking's own id on the guest's connection receives the calls that the
  // real component sends to its room.
  static ReadyupEnd& ReadyupEndOf(RoomGuest& guest) {
    auto& end = Scene::Add("Other phone").Add<ReadyupEnd>();
    end.view = rooms::View::Add(end, kMatchMakingView, guest);
    end.view->Register("ReadyupGame", &end, &ReadyupEnd::OnReadyup);
    return end;
  }

  rooms::Client& client = rooms::Client::Main();
  GameManager session;
  Ref<MatchMaking> matchMaking;
  Ref<Witness> witness;
};

TEST_F(Matchmaking, TriesTheUsableServersInTurn) {
  // The temporary server is gone at the end of this statement, which leaves a port where nobody
  // listens.
  const int deadPort = server::RoomServer({}).Port();
  // The inactive and the excluded entry both point to the live server, so trying either would
  // connect and show up in the counts. "IR" must also match the country "ir" despite the case.
  OnlineServer inactive = EntryFor(server.Port());
  inactive.active = false;
  OnlineServer excluded = EntryFor(server.Port());
  excluded.excludeRegions = {"xx", "IR"};
  session.profile->data.country = "ir";
  Servers() = {inactive, EntryFor(deadPort), excluded, EntryFor(server.Port())};

  matchMaking->SwitchOnline();
  Play(2);
  EXPECT_THAT(witness->causes, ElementsAre(DisconnectCause::exceptionOnConnect));
  GoOnline();
  EXPECT_EQ(witness->connects, 1);

  // After the last usable entry the turn passes to the first usable one again, which is the dead
  // port and not the inactive entry before it.
  client.Sever();
  Step();
  EXPECT_EQ(matchMaking->CurrentServer()->port, deadPort);
}

TEST_F(Matchmaking, RetriesARefusedConnectionAfterItsTimeOut) {
  Servers()[0].server.clear();
  Servers()[0].useNameServer = false;
  matchMaking->SwitchOnline();
  // The working entry arrives only after the refusal, so the later connection proves a fresh
  // attempt. The time-out must fall between 4.5 and 6 seconds.
  Servers() = {EntryFor(server.Port())};
  Play(4.5);
  EXPECT_EQ(witness->timeouts, 0);
  Play(1.5);
  EXPECT_EQ(std::pair(witness->timeouts, witness->connects), std::pair(1, 1));
}

TEST_F(Matchmaking, ASearchBegunOfflineGoesStraightOnToConnect) {
  std::vector<std::string> steps;
  const auto begin = [&] {
    matchMaking->CancelMatchfinding([&] {
      matchMaking->SwitchOnline([&] { steps.push_back("notice"); }, [&] { steps.push_back("search"); });
    });
  };
  begin();
  PlayUntil([&] { return steps.size() == 2; });
  // Already online, the second search runs within the call itself: no frame is played before the
  // check, and no second notice appears.
  begin();
  EXPECT_THAT(steps, ElementsAre("notice", "search", "search"));
}

TEST_F(Matchmaking, JoinsTheFirstRoomThatSuitsAndReadiesItForAll) {
  // Each room before "at the edge, as text" fails for a single reason. That one has rank 7, the
  // highest accepted, and publishes the text form of its record, so both forms must be readable.
  // "later" suits as well but comes second.
  Host("unreadable", {{"room", rooms::Bytes{'{'}}});
  Host("without a record", {});
  Host("too strong", RecordFor(8)->ToHashtableLong());
  Host("too weak", RecordFor(2)->ToHashtableLong());
  Host("another fee", RecordFor(5, 100)->ToHashtableLong());
  Host("closed", RecordFor()->ToHashtableLong()).CloseRoom();
  Host("full", RecordFor()->ToHashtableLong());
  Visit("full");
  RoomGuest& host = Host("at the edge, as text", RecordFor(7)->ToHashtable());
  Host("later", RecordFor()->ToHashtableLong());
  const ReadyupEnd& hostsEnd = ReadyupEndOf(host);

  EXPECT_EQ(Search(), "at the edge, as text");
  EXPECT_EQ(matchMaking->retryTimes, 0);
  EXPECT_EQ(SecureStore::Text("room"), "at the edge, as text");
  EXPECT_EQ(Preferences::GetText("lobby"), kLobby);
  // The join alone does not make a match: a wait of more than 0.75 seconds comes first. Then both
  // ends are called once and the room is closed to others.
  Play(0.75);
  EXPECT_EQ(witness->matchesFound, 0);
  Play(1);
  EXPECT_EQ(std::pair(witness->matchesFound, hostsEnd.calls), std::pair(1, 1));
  EXPECT_FALSE(host.CurrentRoom()->options.isOpen);
}

TEST_F(Matchmaking, ARoomIsReadiedOnceHoweverOftenItIsAsked) {
  // The second round shows that the guard against repeated calls is lifted for a new room;
  // otherwise the count would stay at 1.
  for (int round = 1; round <= 2; ++round) {
    const ReadyupEnd& other = ReadyupEndOf(Visit(Search()));
    for (int call = 0; call < 3; ++call) other.view->Call("ReadyupGame", rooms::Target::allViaServer);
    Play(1);
    EXPECT_EQ(witness->matchesFound, round);
    matchMaking->Leave();
    EXPECT_FALSE(Preferences::Has("room"));
    PlayUntil([&] { return client.IsOnMaster(); });
  }
}

TEST_F(Matchmaking, ALoneSearchGivesUpAfterSixRoundsOfTwentySeconds) {
  Search();
  // Six rounds of 20 seconds make 120, so nothing may happen by 119. The 15 seconds that follow
  // leave time for moving between rooms.
  Play(119);
  EXPECT_EQ(witness->givenUp, 0);
  Play(15);
  EXPECT_EQ(std::tuple(witness->givenUp, witness->roomsCreated, matchMaking->retryTimes),
            std::tuple(1, 6, 0));
  EXPECT_TRUE(client.IsOnMaster());
}

TEST_F(Matchmaking, AnExtendingSearchWidensItsRangeInstead) {
  matchMaking->extendRange = true;
  // Six rounds of 20 seconds would overrun the 30 that PlayUntil allows, so the wait is shortened.
  // Rank 17 lies 12 above the searcher's 5, far outside the starting range of 2.
  matchMaking->waitingForOthers = 1;
  RoomGuest& host = Host("far above", RecordFor(17)->ToHashtableLong());
  ReadyupEndOf(host);
  Search();
  PlayUntil([&] { return witness->matchesFound == 1; });
  EXPECT_EQ(std::pair(witness->roomsCreated, witness->givenUp), std::pair(6, 0));
}

TEST_F(Matchmaking, TheFirstVisitorEndsTheTimeLimit) {
  // With four seats a single visitor does not fill the room. It leaves at once, yet 30 seconds
  // later, past a normal round of 20, the phone is still in the same room.
  const std::string room = Search(RecordFor(5, 50, 4));
  Visit(room).LeaveRoom();
  Play(30);
  EXPECT_EQ(client.CurrentRoom()->name, room);
}

TEST_F(Matchmaking, ARoomThatEmptiesDuringTheSafetyWaitIsNotReadied) {
  RoomGuest& host = Host("fickle", RecordFor()->ToHashtableLong());
  Search();
  host.LeaveRoom();
  // Long enough for a whole round of 20 seconds, after which the phone left alone opens a room of
  // its own.
  Play(23);
  EXPECT_EQ(std::pair(witness->matchesFound, witness->roomsCreated), std::pair(0, 1));
}

TEST_F(Matchmaking, AFailedJoinByNameCountsAsARoundOfANormalSearch) {
  EXPECT_NE(Search(RecordFor(), "gone"), "gone");
  EXPECT_EQ(matchMaking->retryTimes, 1);
}

TEST_F(Matchmaking, CancellingAtAnyMomentEndsOutsideEveryRoomForGood) {
  GoOnline();
  // Cancels at six moments, from before the first frame to five frames in, for a search by record
  // and for a join by name that fails. The continuation must run exactly once, and a late answer
  // from the server must not bring the phone back into a room.
  for (const char* roomId : {"", "gone"}) {
    for (int frames = 0; frames < 6; ++frames) {
      SCOPED_TRACE(fmt::format("room \"{}\" after {} frames", roomId, frames));
      int continued = 0;
      matchMaking->SearchForMatch(RecordFor(), roomId);
      Play(frames * kFrame);
      matchMaking->CancelMatchfinding([&] { ++continued; });
      Play(2);
      EXPECT_EQ(continued, 1);
      EXPECT_TRUE(client.IsOnMaster());
      // Puts the client back to where GoOnline left it, so that each case starts alike.
      client.LeaveLobby();
    }
  }
}

TEST_F(Matchmaking, APrivateRoomIsHiddenWaitsWithoutLimitAndReadiesItself) {
  GoOnline();
  int created = 0;
  matchMaking->StartPrivateRoom(RecordFor(), "me:friend", [&] { ++created; });
  RoomGuest& stranger = Connect("stranger");
  stranger.JoinLobby(kLobby);
  // Longer than the 20 seconds after which a normal search would move on and create a second room.
  Play(30);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(stranger.roomList.empty());

  const ReadyupEnd& friendsEnd = ReadyupEndOf(Visit("me:friend", "friend"));
  Play(2);
  // The phone readies itself without calling the friend's end, unlike a match found by searching.
  EXPECT_EQ(std::pair(witness->matchesFound, friendsEnd.calls), std::pair(1, 0));
}

TEST_F(Matchmaking, RejoinsWithinTheWindowWithoutBeingReadiedAgain) {
  const std::string room = Search();
  // The visitor stays behind and keeps the room alive while this phone is away.
  const ReadyupEnd& other = ReadyupEndOf(Visit(room));
  matchMaking->CancelMatchfinding();
  matchMaking->Disconnect();
  Play(8);
  GoOnline();
  ASSERT_TRUE(matchMaking->CheckForRejoin());

  bool isBack = false;
  matchMaking->Rejoin(SecureStore::Text("room"), [&] { isBack = true; }, {});
  PlayUntil([&] { return isBack; });
  // A repeated call after the return must not start the match a second time. Rejoining also uses
  // up what was stored, so no further rejoin is offered.
  other.view->Call("ReadyupGame", rooms::Target::allViaServer);
  Play(2);
  EXPECT_EQ(witness->matchesFound, 0);
  EXPECT_FALSE(matchMaking->CheckForRejoin());
  EXPECT_FALSE(Preferences::Has("room") || Preferences::Has("lobby") || Preferences::Has("disconnectTime"));
}

TEST_F(Matchmaking, AFailedRejoinSaysWhyAndForgetsARoomThatIsGone) {
  std::vector<std::string> failures;
  const auto rejoin = [&] {
    matchMaking->Rejoin("old", {}, [&](const auto& why) { failures.push_back(why); });
  };
  SecureStore::SetText("room", "old");
  // Offline, the attempt fails without reaching the server, so the room may still exist and stays
  // remembered. Only the server's own answer that it is gone removes it.
  rejoin();
  GoOnline();
  EXPECT_TRUE(Preferences::Has("room"));
  rejoin();
  Play(1);
  EXPECT_THAT(failures, ElementsAre("join failed", "Game does not exists"));
  EXPECT_FALSE(Preferences::Has("room"));
}

}  // namespace
}  // namespace lumen::test
