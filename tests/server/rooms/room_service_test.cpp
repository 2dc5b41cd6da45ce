/*
 * Drives a room server through scripted clients and compares the short text each client has heard
 * with an expected string. Most tests issue an operation on a guest, let the traffic run with
 * Exchange or let time run with Pass, and then read Heard, so the expected strings depend on both
 * the order of steps and the reads made before. Time is a shared variable that the tests move
 * forward, which makes limits of many seconds testable down to a frame. The last test instead
 * starts a server on its own thread and polls it against the real clock.
 */
#include <gtest/gtest.h>

#include "support/room_network.h"

namespace lumen::test {
namespace {

using rooms::Bytes;
using rooms::RoomOptions;

// How often a lobby member may get a new list.
constexpr double kListInterval = 0.25;

class RoomService : public testing::Test, protected RoomNetwork {
 protected:
  // Both times are 10 s, and the waits of 9, 10 and 15 s in the tests below are chosen around
  // them; changing either value shifts what those tests prove.
  static RoomOptions Table(int maxPlayers = 2) {
    return {.publishUserIds = true, .maxPlayers = maxPlayers, .playerTtlMs = 10000, .emptyRoomTtlMs = 10000};
  }

  // Fills the room "table", and forgets what its members heard meanwhile.
  std::vector<RoomGuest*> Seat(const std::vector<std::string>& users, const RoomOptions& options) {
    // The exchange after each entry makes the seating order certain: the first user creates the
    // room as master with actor number 1, the next joins as number 2, and so on.
    std::vector<RoomGuest*> members;
    for (const std::string& user : users) {
      members.push_back(&Connect(user));
      members.back()->JoinOrCreateRoom("table", options, "lobby");
      Exchange();
    }
    for (RoomGuest* member : members) member->Heard();
    return members;
  }

  // Gives ann as number 1 and master, bob as number 2. Under the default options the room is then
  // full.
  std::pair<RoomGuest&, RoomGuest&> SeatTwo(const RoomOptions& options = Table()) {
    const auto members = Seat({"ann", "bob"}, options);
    return {*members[0], *members[1]};
  }

  // What the guest hears in answer to an operation.
  std::string After(RoomGuest& guest, bool accepted) {
    // The operation has already been issued when this body runs, since it is the argument. The
    // flag only says that the client took the request: joining "nowhere" is accepted here and
    // still ends in "join failed".
    EXPECT_TRUE(accepted);
    Exchange();
    return guest.Heard();
  }

  // What the connection itself brings is read and dropped, so the result holds only the answer to
  // the rejoin.
  std::string Rejoin(RoomGuest& guest) {
    After(guest, guest.Connect());
    return After(guest, guest.RejoinRoom("table"));
  }
};

TEST_F(RoomService, CallsBackInOrderAndNeverInsideTheCall) {
  RoomGuest& ann = AddGuest("ann");
  // Disconnecting before any connection must leave no trace: the next text read starts with
  // "connected".
  ann.Disconnect();
  EXPECT_FALSE(ann.JoinLobby("lobby"));
  EXPECT_EQ(After(ann, ann.Connect()), "connected, on master");
  // A single accepted call would make the chain true, so this checks that each of the five is
  // refused for a client on master without lobby or room.
  EXPECT_FALSE(ann.Connect() || ann.LeaveLobby() || ann.LeaveRoom() || ann.CloseRoom() || ann.IsMaster());
  EXPECT_EQ(After(ann, ann.JoinLobby("lobby")), "in lobby, list 0");
  EXPECT_EQ(After(ann, ann.LeaveLobby()), "left lobby, on master");
  After(ann, ann.JoinLobby("lobby"));
  EXPECT_EQ(After(ann, ann.JoinRoom("nowhere")), "join failed: Game does not exists");
  EXPECT_TRUE(ann.IsOnMaster() && ann.InLobby());
  EXPECT_EQ(After(ann, ann.CreateRoom("table", Table(), "lobby")), "created, joined");
  EXPECT_TRUE(ann.IsMaster() && !ann.InLobby());
  EXPECT_EQ(After(ann, ann.LeaveRoom()), "left room, on master");
  EXPECT_FALSE(ann.InLobby());

  // The second call must not add a second report, and the first one's report is not there yet when
  // Heard is read right after it.
  ann.Disconnect();
  ann.Disconnect();
  EXPECT_EQ(ann.Heard(), "");
  Pass(1);
  EXPECT_EQ(ann.Heard(), "disconnected 13");
}

TEST_F(RoomService, AnOvertakenLobbyRequestIsNotReported) {
  // The room of bob gives "lobby" something to list, so a late report of the overtaken request
  // would differ from the empty list of "quiet".
  Seat({"bob"}, Table());
  RoomGuest& ann = Connect("ann");
  ann.JoinLobby("lobby");
  EXPECT_EQ(After(ann, ann.JoinLobby("quiet")), "in lobby, list 0");
  EXPECT_EQ(ann.CurrentLobby(), "quiet");
}

TEST_F(RoomService, ListsTheLobbysVisibleOccupiedRoomsInCreationOrder) {
  const auto create = [&](const std::string& name, const RoomOptions& options,
                          const char* lobby) -> RoomGuest& {
    RoomGuest& guest = Connect(name);
    After(guest, guest.CreateRoom(name, options, lobby));
    return guest;
  };
  RoomGuest& watcher = Connect("watcher");
  watcher.JoinLobby("lobby");
  RoomGuest& zed = create(
      "zed", {.maxPlayers = 4, .properties = {{"room", Bytes{1}}, {"rack", 1}}, .listedProperties = {"room"}},
      "lobby");
  create("hidden", {.isVisible = false}, "lobby");
  create("elsewhere", Table(), "other");
  RoomGuest& abe = create("abe", Table(), "lobby");
  Pass(kListInterval);
  ASSERT_EQ(watcher.roomList.size(), 2u);
  EXPECT_EQ(watcher.roomList[1].name, "abe");

  zed.CloseRoom();
  // Her room outlives her by its 10 s, yet it must leave the list at once because nobody is in it.
  // The closed room of zed stays listed, marked as not open.
  abe.Disconnect();
  Pass(kListInterval);
  ASSERT_EQ(watcher.roomList.size(), 1u);
  const rooms::RoomInfo& info = watcher.roomList[0];
  EXPECT_EQ(std::tuple(info.name, info.isOpen, info.playerCount, info.maxPlayers, info.masterNumber),
            std::tuple("zed", false, 1, 4, 1));
  // The room also has "rack", which is not among its listed properties and so must not show up.
  EXPECT_EQ(rooms::ToString(info.properties), "{room=byte[1]}");
}

// Two who each found no room and opened one at the same moment can still find each other: one who waits
// alone in a listed room hears the lobby's list, and nobody else in a room does.
TEST_F(RoomService, OneWhoWaitsAloneInAListedRoomHearsItsLobby) {
  const auto open = [&](const std::string& name, const RoomOptions& options) -> RoomGuest& {
    RoomGuest& guest = Connect(name);
    After(guest, guest.JoinLobby("lobby"));
    After(guest, guest.CreateRoom(name, options, "lobby"));
    return guest;
  };
  RoomGuest& ann = open("ann", Table());
  RoomGuest& bob = open("bob", Table());
  RoomGuest& hidden = open("hidden", {.isVisible = false});
  Pass(1.5);
  const std::vector<std::string> both{"ann", "bob"};
  EXPECT_EQ(ann.listedWhileAlone, both);
  EXPECT_EQ(bob.listedWhileAlone, both);
  EXPECT_TRUE(hidden.listedWhileAlone.empty());

  RoomGuest& carl = Connect("carl");
  After(carl, carl.JoinLobby("lobby"));
  After(carl, carl.JoinRoom("ann"));
  // Drops the lists ann got while alone, so that anything found after dave opens his room was sent
  // to her after carl sat down.
  ann.listedWhileAlone.clear();
  open("dave", Table());
  Pass(1.5);
  EXPECT_TRUE(ann.listedWhileAlone.empty()) << "no longer alone";
  EXPECT_TRUE(carl.listedWhileAlone.empty());
  EXPECT_EQ(bob.listedWhileAlone, (std::vector<std::string>{"ann", "bob", "dave"}));
}

TEST_F(RoomService, CountsALobbysPlayersWithThoseInItsRooms) {
  SeatTwo();
  RoomGuest& watcher = AddGuest("watcher");
  watcher.settings.lobbyStatistics = true;
  After(watcher, watcher.Connect());
  ASSERT_EQ(watcher.statistics.size(), 1u);
  // Ann and bob both sit in a room and nobody is in the lobby itself; the 3 further down adds the
  // watcher once it has joined.
  EXPECT_EQ(watcher.statistics[0].playerCount, 2);

  watcher.JoinLobby("lobby");
  Pass(5.5);
  for (const rooms::LobbyInfo& lobby : {watcher.statistics.at(0), server.Lobbies().at(0)}) {
    EXPECT_EQ(std::tuple(lobby.name, lobby.playerCount, lobby.roomCount), std::tuple("lobby", 3, 1));
  }
}

TEST_F(RoomService, OtherApplicationsAndVersionsNeverMeet) {
  Seat({"ann"}, Table());
  // Changes one setting at a time, so each must separate the players by itself. The lobby and room
  // names are the same as ann's, and "created" rather than "joined" shows that her room was not
  // found.
  for (std::string rooms::Settings::*field : {&rooms::Settings::appId, &rooms::Settings::appVersion}) {
    RoomGuest& stranger = AddGuest("stranger");
    stranger.settings.*field = "other";
    After(stranger, stranger.Connect());
    EXPECT_EQ(After(stranger, stranger.JoinLobby("lobby")), "in lobby, list 0");
    EXPECT_EQ(After(stranger, stranger.JoinOrCreateRoom("table", Table(), "lobby")), "created, joined");
  }
}

TEST_F(RoomService, RefusesEntriesEachForItsReason) {
  // Of three seats, ann takes one that was reserved for her, bob an open one, and the last is kept
  // for vip. That is why cy finds the room full with two players in it, while vip still gets in.
  RoomOptions options = Table(3);
  options.expectedUsers = {"ann", "vip"};
  auto [ann, bob] = SeatTwo(options);
  RoomGuest& cy = Connect("cy");
  RoomGuest& twin = Connect("ann");
  RoomGuest& vip = Connect("vip");

  EXPECT_EQ(After(cy, cy.CreateRoom("table", Table(), "other")), "create failed 4");
  EXPECT_EQ(After(cy, cy.JoinRoom("table")), "join failed: The room is full");
  EXPECT_EQ(After(cy, cy.RejoinRoom("table")), "join failed: The room keeps no seat for this user");
  EXPECT_EQ(After(twin, twin.JoinRoom("table")), "join failed: The user has a seat in that room already");
  EXPECT_EQ(After(vip, vip.JoinRoom("table")), "joined");

  bob.CloseRoom();
  bob.CloseRoom();
  // Frees a seat, so the refusal that follows can only come from the room being closed, not from
  // it being full.
  After(bob, bob.LeaveRoom());
  EXPECT_FALSE(ann.CurrentRoom()->options.isOpen);
  EXPECT_EQ(After(cy, cy.JoinRoom("table")), "join failed: The room is closed");
}

TEST_F(RoomService, NeverReusesAnActorNumber) {
  auto [ann, bob] = SeatTwo();
  // Leaving gives up the seat at once in spite of the 10 s player time, hence "gone 2" and not
  // "dropped 2"; the return is a new entry with number 3.
  After(bob, bob.LeaveRoom());
  After(bob, bob.JoinRoom("table"));
  EXPECT_EQ(ann.Heard(), "gone 2, entered 3");
  EXPECT_EQ(bob.LocalPlayer(), bob.Players().at(1));
  EXPECT_EQ(bob.Players().at(0)->userId, "ann");
}

TEST_F(RoomService, KeepsADroppedSeatForThePlayerTimeOnly) {
  auto [ann, bob] = SeatTwo();
  ann.Disconnect();
  Exchange();
  EXPECT_EQ(bob.Heard(), "master 2, dropped 1");
  // One frame short of the 10 s: the dropped seat still counts, so the room is full with two seats
  // taken and one of them inactive. The next frame ends it.
  Pass(10 - kFrame);
  EXPECT_TRUE(bob.CurrentRoom()->IsFull() && bob.Players()[0]->isInactive);
  Pass(kFrame);
  EXPECT_EQ(bob.Heard(), "gone 1");
  EXPECT_EQ(Rejoin(ann), "join failed: The room keeps no seat for this user");
}

TEST_F(RoomService, WithoutAPlayerTimeADropIsFinal) {
  // The empty braces build default options, which replace the Table() default and so leave out its
  // player time.
  auto [ann, bob] = SeatTwo({});
  bob.Sever();
  Exchange();
  EXPECT_EQ(ann.Heard(), "gone 2");
  EXPECT_EQ(bob.Heard(), "disconnected 2");
}

TEST_F(RoomService, ARestartedClientRejoinsItsSeatInAClosedFullRoom) {
  auto [ann, bob] = SeatTwo();
  ann.SetPlayerProperties({{"profile", "ann's"}});
  After(ann, ann.CloseRoom());
  // Disconnecting discards the leave, so the seat survives.
  ann.LeaveRoom();
  ann.Disconnect();
  Pass(3);
  bob.Heard();

  RoomGuest& impostor = AddGuest("ann");
  // The user id alone does not give the seat back: with another secret the answer is the same as
  // if no seat were kept.
  impostor.secret = "a guess";
  EXPECT_EQ(Rejoin(impostor), "join failed: The room keeps no seat for this user");

  RoomGuest& restarted = AddGuest("ann");
  EXPECT_EQ(Rejoin(restarted), "joined");
  EXPECT_EQ(restarted.LocalPlayer()->actorNumber, 1);
  EXPECT_EQ(rooms::ToString(restarted.LocalPlayer()->properties), "{profile=ann's}");
  EXPECT_TRUE(bob.IsMaster() && !restarted.IsMaster());
  // Together with the 3 s of absence this goes well past the 10 s player time, so a timer left
  // running by the drop would show up as "gone 1".
  Pass(15);
  EXPECT_EQ(bob.Heard(), "entered 1");
  EXPECT_FALSE(bob.Players()[0]->isInactive);
}

TEST_F(RoomService, ARejoinReplacesAStaleConnection) {
  auto [ann, bob] = SeatTwo();
  // A second client takes over the seat while the first is still connected; the number stays 2,
  // and the old connection is the one that ends.
  EXPECT_EQ(Rejoin(AddGuest("bob")), "joined");
  EXPECT_EQ(bob.Heard(), "disconnected 5");
  EXPECT_EQ(ann.Heard(), "dropped 2, entered 2");
}

TEST_F(RoomService, AnEmptyRoomTakesItsFirstVisitorAsMasterUntilItDies) {
  auto [ann, bob] = SeatTwo();
  ann.Disconnect();
  bob.Disconnect();
  // Within the 10 s for which the empty room lives. Bob becomes master although ann's kept seat
  // has the lower number, because she is not there.
  Pass(9);
  EXPECT_EQ(Rejoin(bob), "joined");
  EXPECT_TRUE(bob.IsMaster());
  After(bob, bob.LeaveRoom());
  Pass(10);
  EXPECT_EQ(After(bob, bob.JoinRoom("table")), "join failed: Game does not exists");
}

TEST_F(RoomService, MergesPropertiesAndReportsTheChangesToAll) {
  RoomGuest& ann = Connect("ann");
  ann.SetPlayerProperties({{"early", 1}});
  After(ann, ann.CreateRoom("table", {.properties = {{"a", 1}, {"b", 2}}}, "lobby"));
  RoomGuest& bob = Connect("bob");
  After(bob, bob.JoinRoom("table"));
  ann.Heard();

  ann.SetPlayerProperties({{"late", 2}});
  EXPECT_EQ(After(ann, ann.SetRoomProperties({{"b", "two"}})), "{late=2} of 1, {b=two}");
  EXPECT_EQ(bob.Heard(), "{late=2} of 1, {b=two}");
  EXPECT_EQ(rooms::ToString(bob.Players()[0]->properties), "{early=1, late=2}");
  EXPECT_EQ(rooms::ToString(bob.CurrentRoom()->options.properties), "{a=1, b=two}");
  // This room was created without publishUserIds, so bob sees an empty id.
  EXPECT_EQ(bob.Players()[0]->userId, "");
}

TEST_F(RoomService, SendsEventsToTheListedOrToAllOthersButNeverBack) {
  const auto members = Seat({"ann", "bob", "cy"}, Table(3));
  // The list names the sender himself, cy twice and a number nobody has. Cy must get the event
  // once and ann not at all; the second event has no list and reaches both.
  members[1]->RaiseEvent(196, {1, 2}, std::vector{2, 3, 3, 9});
  members[1]->RaiseEvent(199, Bytes(1024 * 1024));
  Exchange();
  ASSERT_EQ(members[2]->events.size(), 2u);
  const rooms::RoomEvent& first = members[2]->events[0];
  EXPECT_EQ(std::tuple(first.code, first.sender, first.content), std::tuple(196, 2, Bytes{1, 2}));
  ASSERT_EQ(members[0]->events.size(), 1u);
  EXPECT_EQ(members[0]->events[0].content.size(), 1024u * 1024);
  EXPECT_TRUE(members[1]->events.empty());
}

TEST_F(RoomService, AShortCutHoldsTrafficAndALongOneTimesBothEndsOut) {
  auto [ann, bob] = SeatTwo();
  Pass(20);
  bob.SetConditions({.isCutOff = true});
  ann.RaiseEvent(1, {});
  Pass(3);
  EXPECT_TRUE(bob.events.empty());
  bob.SetConditions({});
  Pass(1);
  EXPECT_EQ(bob.events.size(), 1u);
  EXPECT_EQ(ann.Heard() + bob.Heard(), "");

  bob.SetConditions({.isCutOff = true});
  Pass(5);
  EXPECT_EQ(ann.Heard(), "dropped 2");
  EXPECT_EQ(bob.Heard(), "disconnected 4");
}

TEST_F(RoomService, TellsAClientThatFellSilentWhyItWasDropped) {
  RoomGuest& ann = Connect("ann");
  // Moves the clock in one jump, so nothing is sent during the 5 s. Settling before the dispatch
  // lets the server's reason arrive before the client acts.
  now += 5;
  Settle();
  ann.Dispatch();
  EXPECT_EQ(ann.Heard(), "disconnected 3");
}

// Frames still come over a line this slow, but nothing the other players do reaches the client in time.
TEST_F(RoomService, AClientWhosePingsGoUnansweredForTheSilenceLimitTimesOut) {
  auto [ann, bob] = SeatTwo();
  // The delay applies each way, so 2 s makes a round trip of 4 s, which is tolerated, and 3 s
  // makes one of 6 s, which is not.
  ann.SetConditions({.delay = 2});
  Pass(20);
  EXPECT_EQ(ann.Heard() + bob.Heard(), "");
  ann.SetConditions({.delay = 3});
  Pass(8);
  EXPECT_EQ(ann.Heard(), "disconnected 4");
}

TEST_F(RoomService, MeasuresTheRoundTrip) {
  RoomGuest& ann = Connect("ann");
  ann.SetConditions({.delay = 0.25});
  Pass(3);
  EXPECT_EQ(ann.RoundTripTime(), 500);
}

TEST_F(RoomService, ReportsAnUnreachableServerAfterASecondAndAFullOneAtOnce) {
  RoomGuest& lost = AddGuest("lost");
  // The temporary server is gone by the end of this statement, which leaves a port number with
  // nobody listening on it.
  lost.settings.server.port = server::RoomServer({}).Port();
  lost.Connect();
  Pass(1 - kFrame);
  EXPECT_EQ(lost.Heard(), "");
  Pass(kFrame);
  EXPECT_EQ(lost.Heard(), "disconnected 1");

  server.SetMaxClients(1);
  EXPECT_TRUE(Connect("first").IsConnectedAndReady());
  RoomGuest& late = AddGuest("late");
  EXPECT_EQ(After(late, late.Connect()), "disconnected 10");
}

TEST_F(RoomService, SaysWhenItsPortIsTaken) {
  EXPECT_THROW(server::RoomServer({.port = server.Port()}), std::runtime_error);
}

TEST(ThreadedRoomServer, ServesAndCountsPlayersForAnotherThread) {
  server::RoomServer server({.clock = [] { return 0.0; }});
  server.Start();
  RoomGuest ann([] { return 0.0; });
  ann.secret = "secret";
  ann.ConnectToMaster({"localhost", server.Port()}, "app");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Lobbies().empty() && std::chrono::steady_clock::now() < deadline) {
    ann.Dispatch();
    // Repeated on each turn because a request made before the client has reached the master is
    // refused; the loop ends once the server reports a lobby. After the deadline, at(0) throws and
    // the test fails rather than hangs.
    ann.CreateRoom("table", {}, "lobby");
    ann.Flush();
  }
  EXPECT_EQ(server.Lobbies().at(0).playerCount, 1);
}

}  // namespace
}  // namespace lumen::test
