#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <ranges>
#include <vector>

#include "platform/rooms/wire/link.h"
#include "platform/rooms/wire/messages.h"
#include "support/room_network.h"

namespace lumen::test {
namespace {

namespace wire = rooms::wire;
using asio::ip::tcp;
using rooms::Bytes;
using rooms::RoomOptions;

constexpr double kListInterval = 0.25;

// Properties that pack small but take a `Value` in memory for each byte they pack to.
rooms::Properties Crumbs(int count) { return {{"crumbs", rooms::Value(rooms::Value::Array(count))}}; }

class RoomLimits : public testing::Test, protected RoomNetwork {
 protected:
  // A bare connection from another loopback address, and the kinds of the notices it has heard.
  struct Stranger {
    std::shared_ptr<wire::Link> link;
    std::vector<std::size_t> heard;
    // The names in the last room list.
    std::vector<std::string> listed;
    int lists = 0;
    // The first argument of each call relayed to it.
    std::vector<int> calls;
    std::optional<rooms::DisconnectCause> goodbye;
    bool isClosed = false;

    void Hear(wire::Link::Frame frame) {
      const wire::Notice notice = *wire::DecodeNotice(frame);
      heard.push_back(notice.index());
      if (const auto* call = std::get_if<wire::Relayed<wire::RemoteCall>>(&notice)) {
        calls.push_back(*call->message.arguments.at(0).As<int>());
      }
      if (const auto* bye = std::get_if<wire::Goodbye>(&notice)) goodbye = bye->cause;
      lists += std::holds_alternative<wire::RoomList>(notice);
      if (const auto* list = std::get_if<wire::RoomList>(&notice)) {
        listed.clear();
        for (const rooms::RoomInfo& info : list->rooms) listed.push_back(info.name);
      }
    }
  };

  Stranger& ConnectFrom(const std::string& address) {
    tcp::socket socket(io);
    socket.open(tcp::v4());
    socket.bind({asio::ip::make_address(address), 0});
    socket.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(server.Port())});
    Stranger& stranger = strangers.emplace_back();
    stranger.link = wire::Link::Open(std::move(socket), wire::kNoticeLimits.bytes,
                                     {.onFrame = [&stranger](auto frame) { stranger.Hear(frame); },
                                      .onBroken = [&stranger] { stranger.isClosed = true; }});
    const std::string user = "guest-" + std::to_string(strangers.size());
    stranger.link->Send(wire::EncodeRequest(wire::Hello{.userId = user, .secret = "secret"}));
    return stranger;
  }

  // Runs the server and the strangers until the condition holds.
  void Await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
      server.Pump();
      io.restart();
      io.poll();
    }
  }

  // The same, with time passing meanwhile, as it must for a connection that is held back.
  void AwaitWhileTimePasses(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
      // Each says something every second, as a client does, so as not to fall silent.
      if (std::floor(now) != std::floor(now + kFrame / 8)) {
        for (Stranger& each : strangers) Send(each, wire::Ping{});
      }
      now += kFrame / 8;
      server.Pump();
      io.restart();
      io.poll();
    }
  }

  void Send(Stranger& stranger, const wire::Request& request) {
    stranger.link->Send(wire::EncodeRequest(request));
  }

  bool IsWelcomed(const Stranger& stranger) const {
    return !stranger.heard.empty() && stranger.heard.front() == wire::Notice(wire::Welcome()).index() &&
           !stranger.goodbye && !stranger.isClosed;
  }

  // Until each stranger has heard that many notices, or its connection has closed.
  void AwaitStrangers(std::size_t notices) {
    Await([&] {
      return std::ranges::all_of(
          strangers, [&](const Stranger& each) { return each.isClosed || each.heard.size() >= notices; });
    });
  }

  std::string WelcomeFrom(const std::string& address) {
    Stranger& stranger = ConnectFrom(address);
    AwaitStrangers(1);
    if (stranger.heard.empty()) return "closed";
    return stranger.heard.front() == wire::Notice(wire::Welcome()).index() ? "welcome" : "goodbye";
  }

  std::string After(RoomGuest& guest, bool accepted) {
    EXPECT_TRUE(accepted);
    Exchange();
    return guest.Heard();
  }

  // Creates the rooms "NAME 1" and on, and answers what the last creation heard.
  std::string CreateRooms(RoomGuest& guest, const std::string& name, int count, const RoomOptions& options) {
    std::string heard;
    for (int index = 1; index <= count; ++index) {
      guest.CreateRoom(name + " " + std::to_string(index), options, "lobby");
      Exchange();
      heard = guest.Heard();
      if (guest.InRoom()) {
        guest.LeaveRoom();
        Exchange();
        guest.Heard();
      }
    }
    return heard;
  }

  // Two strangers from addresses of their own, in one room.
  std::pair<Stranger&, Stranger&> SenderAndReader() {
    Stranger& sender = ConnectFrom("127.0.0.5");
    Stranger& reader = ConnectFrom("127.0.0.6");
    for (Stranger* each : {&sender, &reader}) {
      Send(*each, wire::EnterRoom{.entry = wire::Entry::joinOrCreate, .name = "flood"});
    }
    AwaitStrangers(2);
    return {sender, reader};
  }

  // Calls of nearly a megabyte each, numbered from 0.
  void SendChats(Stranger& sender, int count) {
    for (int call = 0; call < count; ++call) {
      Send(sender,
           wire::SendCall{
               {}, rooms::Target::others, {1, "Chat", rooms::ToValues(call, Bytes(1024 * 1024 - 256, 1))}});
    }
  }

  asio::io_context io;
  std::list<Stranger> strangers;
};

TEST_F(RoomLimits, AHelloProvesItsUserIdWithItsAccountsToken) {
  struct Case {
    const char* user;
    std::string token;
    const char* heard;
  };
  const Case cases[] = {
      {"ann", TokenOf("ann"), "connected, on master"},
      {"guest-4f2a", "", "connected, on master"},
      {"ann", "", "disconnected 7"},
      {"ann", TokenOf("bob"), "disconnected 7"},
      {"guest-4f2a", TokenOf("bob"), "disconnected 7"},
      {"ann", "a guess", "disconnected 7"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.user + (" with " + each.token));
    RoomGuest& guest = AddGuest(each.user);
    guest.token = each.token;
    guest.Connect();
    Pass(kFrame);
    EXPECT_EQ(guest.Heard(), each.heard);
  }
}

TEST_F(RoomLimits, AForgedUserIdHoldsNoSeat) {
  RoomGuest& ann = Connect("ann");
  After(ann, ann.CreateRoom("table", {.maxPlayers = 2, .expectedUsers = {"ann", "bob"}}, "lobby"));
  RoomGuest& forger = AddGuest("bob");
  forger.token = TokenOf("mallory");
  forger.Connect();
  forger.JoinRoom("table");
  Exchange();
  RoomGuest& bob = Connect("bob");
  EXPECT_EQ(After(bob, bob.JoinRoom("table")), "joined");
}

TEST_F(RoomLimits, AnAddressBeyondItsShareOfConnectionsLeavesRoomForOthers) {
  for (int index = 0; index < 64; ++index)
    ASSERT_TRUE(Connect("guest-" + std::to_string(index)).IsConnectedAndReady());
  RoomGuest& late = AddGuest("guest-late");
  late.Connect();
  Pass(kFrame);
  EXPECT_EQ(late.Heard(), "disconnected 10");
  EXPECT_EQ(WelcomeFrom("127.0.0.2"), "welcome");
}

TEST_F(RoomLimits, CapsTheRoomsThatAConnectionAndAnAddressKeepAlive) {
  const RoomOptions lasting{.emptyRoomTtlMs = 60000};
  RoomGuest& ann = Connect("ann");
  EXPECT_EQ(CreateRooms(ann, "ann's", 8, lasting), "created, joined");
  EXPECT_EQ(CreateRooms(ann, "ann's ninth", 1, lasting), "create failed 7");
  for (const char* user : {"bob", "cy", "dan"}) {
    EXPECT_EQ(CreateRooms(Connect(user), user, 8, lasting), "created, joined");
  }
  EXPECT_EQ(CreateRooms(Connect("eve"), "eve's", 1, lasting), "create failed 7");

  // Joining needs no room of one's own.
  RoomGuest& fay = Connect("fay");
  EXPECT_EQ(After(fay, fay.JoinRoom("bob 1")), "joined");
  Pass(60);
  EXPECT_EQ(CreateRooms(ann, "ann's later", 1, lasting), "created, joined");
}

TEST_F(RoomLimits, CountsWhatPropertiesTakeInMemoryAndGivesItBack) {
  // Each packs to about 60 KiB but holds well over 2 MiB, so the address's 16 MiB hold no more than seven.
  const RoomOptions crumbly{.emptyRoomTtlMs = 1000, .properties = Crumbs(60000)};
  RoomGuest& ann = Connect("ann");
  EXPECT_EQ(CreateRooms(ann, "crumbly", 4, crumbly), "created, joined");
  EXPECT_EQ(CreateRooms(ann, "more", 4, crumbly), "create failed 7");
  RoomGuest& bob = Connect("bob");
  bob.SetPlayerProperties(Crumbs(60000));
  EXPECT_EQ(After(bob, bob.JoinOrCreateRoom("plain", {}, "lobby")),
            "join failed: The server holds no more rooms or room data from you now");

  After(ann, ann.CreateRoom("plain", {}, "lobby"));
  ann.SetRoomProperties(Crumbs(60000));
  Exchange();
  EXPECT_EQ(ann.Heard(), "disconnected 12");

  Pass(2);
  EXPECT_EQ(CreateRooms(Connect("cy"), "again", 4, crumbly), "created, joined");
}

// Empty rooms keep their properties only up to a bound in all; past it the largest holder's oldest go first,
// while a room with a player in it keeps whatever it holds.
TEST_F(RoomLimits, EmptyRoomsGiveUpTheirDataPastTheirShare) {
  server.SetMostHeldByEmptyRooms(700 * 1024);
  const auto enter = [&](Stranger& stranger, wire::Entry entry, const std::string& name) {
    Send(stranger,
         wire::EnterRoom{.entry = entry,
                         .name = name,
                         .lobby = "lobby",
                         .options = {.emptyRoomTtlMs = 300000, .properties = {{"room", Bytes(200 * 1024)}}}});
  };
  // Each creator hears its welcome, and each room entered and left.
  std::vector<std::pair<Stranger*, std::size_t>> heard;
  const auto keep = [&](const std::string& address, const std::vector<std::string>& names) {
    Stranger& creator = ConnectFrom(address);
    for (const std::string& name : names) {
      enter(creator, wire::Entry::create, name);
      Send(creator, wire::LeaveRoom());
    }
    heard.emplace_back(&creator, 1 + 2 * names.size());
  };
  keep("127.0.3.1", {"a 1", "a 2"});
  keep("127.0.3.2", {"b 1"});
  Stranger& stays = ConnectFrom("127.0.3.4");
  enter(stays, wire::Entry::create, "stays");
  heard.emplace_back(&stays, 2);
  keep("127.0.3.3", {"c 1"});
  Await([&] {
    return std::ranges::all_of(heard,
                               [](const auto& each) { return each.first->heard.size() >= each.second; });
  });
  const double start = now;
  AwaitWhileTimePasses([&] { return now >= start + 2; });

  Stranger& visitor = ConnectFrom("127.0.3.5");
  AwaitStrangers(1);
  // A player alone in a listed room hears its lobby's list too; the visit waits for the answers to its
  // entries.
  const auto answers = [&] {
    return std::ranges::count_if(
        visitor.heard, [](std::size_t notice) { return notice != wire::Notice(wire::RoomList()).index(); });
  };
  const auto visit = [&](const std::string& name) {
    const auto before = answers();
    enter(visitor, wire::Entry::join, name);
    Await([&] { return answers() > before; });
    const auto entry = std::ranges::find_if(visitor.heard | std::views::reverse, [](std::size_t notice) {
      return notice != wire::Notice(wire::RoomList()).index();
    });
    const bool entered = *entry == wire::Notice(wire::RoomEntered()).index();
    if (entered) {
      Send(visitor, wire::LeaveRoom());
      Await([&] { return answers() > before + 1; });
    }
    return entered;
  };
  for (const char* name : {"a 2", "b 1", "c 1"}) EXPECT_TRUE(visit(name)) << name;
  EXPECT_FALSE(visit("a 1")) << "the largest holder's oldest empty room";
  EXPECT_TRUE(visit("stays")) << "a room with a player keeps what it holds";
}

TEST_F(RoomLimits, ALobbyListsEveryRoomWhateverTheOthersHold) {
  const Bytes bulk(250 * 1024);
  for (int index = 0; index < 16; ++index) {
    RoomGuest& holder = Connect("holder " + std::to_string(index));
    // Half of them list their bulk.
    const rooms::Properties properties = index % 2 ? rooms::Properties{{"room", bulk}}
                                                   : rooms::Properties{{"bulk", bulk}, {"room", Bytes(16)}};
    const RoomOptions big{.properties = properties, .listedProperties = {"room"}};
    After(holder, holder.CreateRoom("big " + std::to_string(index), big, "lobby"));
  }
  for (int index = 0; index < 16; ++index) {
    RoomGuest& host = Connect("host " + std::to_string(index));
    const RoomOptions small{.properties = {{"room", Bytes(64)}}, .listedProperties = {"room"}};
    After(host, host.CreateRoom("small " + std::to_string(index), small, "lobby"));
  }
  RoomGuest& watcher = Connect("watcher");
  After(watcher, watcher.JoinLobby("lobby"));
  ASSERT_EQ(watcher.roomList.size(), 32u);
  for (const rooms::RoomInfo& info : watcher.roomList) {
    SCOPED_TRACE(info.name);
    const bool isLarge = info.name.starts_with("big") && std::stoi(info.name.substr(4)) % 2;
    EXPECT_EQ(info.properties.size(), isLarge ? 0u : 1u);
  }
  EXPECT_LT(watcher.CurrentTraffic().bytesReceived, 16u * 1024);
}

TEST_F(RoomLimits, NoAddressCrowdsTheOthersOutOfAList) {
  // Eight addresses hold 32 rooms each, whose entries fill exactly their eighth of the list.
  const auto entry = [](const std::string& name, std::size_t size) {
    return rooms::RoomInfo{
        .name = name, .playerCount = 1, .masterNumber = 1, .properties = {{"room", Bytes(size)}}};
  };
  std::size_t size = 16 * 1024;
  while (wire::PackedSize(rooms::ToValue(entry("crowd 0 00", size))) > 16 * 1024) --size;
  ASSERT_EQ(wire::PackedSize(rooms::ToValue(entry("crowd 0 00", size))), 16u * 1024);
  for (int address = 0; address < 8; ++address) {
    for (int index = 0; index < 32; ++index) {
      const std::string name = fmt::format("crowd {} {:02}", address, index);
      ConnectFrom(fmt::format("127.0.1.{}", address + 1))
          .link->Send(wire::EncodeRequest(wire::EnterRoom{
              .entry = wire::Entry::create,
              .name = name,
              .lobby = "lobby",
              .options = {.properties = entry(name, size).properties, .listedProperties = {"room"}}}));
    }
  }
  AwaitStrangers(2);
  ConnectFrom("127.0.0.1")
      .link->Send(wire::EncodeRequest(
          wire::EnterRoom{.entry = wire::Entry::create,
                          .name = "ann's",
                          .lobby = "lobby",
                          .options = {.properties = {{"room", 1}}, .listedProperties = {"room"}}}));
  AwaitStrangers(2);
  Stranger& watcher = ConnectFrom("127.0.0.2");
  watcher.link->Send(wire::EncodeRequest(wire::JoinLobby{"lobby"}));
  Await([&] { return watcher.heard.size() == 3; });
  EXPECT_GT(watcher.listed.size(), 250u);
  EXPECT_TRUE(std::ranges::count(watcher.listed, "ann's"));
}

TEST_F(RoomLimits, AMemberGetsAtMostFourListsASecondWithTheChangesMerged) {
  RoomGuest& ann = Connect("ann");
  After(ann, ann.CreateRoom("table", {.properties = {{"room", 0}}, .listedProperties = {"room"}}, "lobby"));
  RoomGuest& watcher = Connect("watcher");
  After(watcher, watcher.JoinLobby("lobby"));
  // Two seconds of a change every frame.
  std::string heard;
  for (int change = 1; change <= 16; ++change) {
    ann.SetRoomProperties({{"room", change}});
    Pass(kFrame);
    heard += watcher.Heard() + ", ";
  }
  Pass(kListInterval);
  heard += watcher.Heard();
  int lists = 0;
  for (std::size_t at = heard.find("list"); at != std::string::npos; at = heard.find("list", at + 1)) ++lists;
  EXPECT_GE(lists, 4);
  EXPECT_LE(lists, 9);
  EXPECT_EQ(rooms::ToString(watcher.roomList.at(0).properties), "{room=16}");
}

TEST_F(RoomLimits, ARoomHasNoMoreSeatsThanTheServiceAllows) {
  RoomGuest& host = Connect("host");
  After(host, host.CreateRoom("table", {.maxPlayers = 64}, "lobby"));
  for (int seat = 2; seat <= 8; ++seat) {
    RoomGuest& guest = Connect("guest " + std::to_string(seat));
    EXPECT_EQ(After(guest, guest.JoinRoom("table")), "joined");
  }
  RoomGuest& ninth = Connect("ninth");
  EXPECT_EQ(After(ninth, ninth.JoinRoom("table")), "join failed: The room is full");
}

// Twenty calls of a megabyte are more than may wait for the reader, which reads, and far more than the
// sender may send at once: the sender waits, and the reader gets them all, in order.
TEST_F(RoomLimits, ASenderIsHeldBackUntilItsReaderKeepsUpAndNeitherIsDropped) {
  auto [sender, reader] = SenderAndReader();
  SendChats(sender, 20);
  for (int call = 20; call < 1020; ++call) {
    Send(sender, wire::SendCall{{}, rooms::Target::others, {1, "Aim", rooms::ToValues(call)}});
  }
  AwaitWhileTimePasses([&] { return reader.calls.size() == 1020 || reader.isClosed || sender.isClosed; });
  EXPECT_FALSE(sender.isClosed || sender.goodbye);
  EXPECT_FALSE(reader.isClosed || reader.goodbye);
  ASSERT_EQ(reader.calls.size(), 1020u);
  EXPECT_TRUE(std::ranges::is_sorted(reader.calls));
  // Its allowances let it through at their own pace: 20 MiB at a megabyte a second, then the small calls
  // at 200 a second.
  EXPECT_GT(now, 17);
}

// Far more than that, of large calls or of small ones, and the sender is held back for most of a minute: it
// floods, and it is the one cut, while its reader, which has taken every call relayed so far, stays.
TEST_F(RoomLimits, ASenderHeldBackForMostOfAWhileFloodsAndOnlyItIsCut) {
  for (const bool isLarge : {true, false}) {
    SCOPED_TRACE(isLarge ? "large calls" : "small calls");
    auto [sender, reader] = SenderAndReader();
    const double start = now;
    if (isLarge) {
      SendChats(sender, 200);
    } else {
      for (int call = 0; call < 40'000; ++call) {
        Send(sender, wire::SendCall{{}, rooms::Target::others, {1, "Aim", rooms::ToValues(call)}});
      }
    }
    AwaitWhileTimePasses([&] { return sender.goodbye || sender.isClosed || reader.isClosed; });
    EXPECT_EQ(sender.goodbye, rooms::DisconnectCause::operationNotAllowed);
    EXPECT_FALSE(reader.isClosed || reader.goodbye);
    // Held back to what it may send, until it has been held half a minute more than one second in four
    // allows.
    EXPECT_GT(now - start, 30);
    EXPECT_LT(now - start, 60);
    EXPECT_GT(reader.calls.size(), isLarge ? 25u : 5'000u);
    EXPECT_TRUE(std::ranges::is_sorted(reader.calls));
  }
}

TEST_F(RoomLimits, AFullServiceShedsTheLargestAddressForANewcomer) {
  server.SetMaxClients(10);
  for (int index = 0; index < 10; ++index) ConnectFrom("127.0.0.5");
  AwaitStrangers(1);
  ASSERT_TRUE(std::ranges::all_of(strangers, [&](const Stranger& each) { return IsWelcomed(each); }));

  // Until the newcomer's address would hold as many as the largest.
  for (int newcomer = 1; newcomer <= 5; ++newcomer) {
    Stranger& stranger = ConnectFrom("127.0.0.6");
    AwaitStrangers(1);
    EXPECT_TRUE(IsWelcomed(stranger)) << newcomer;
  }
  EXPECT_EQ(std::ranges::count_if(strangers, [](const Stranger& each) { return each.goodbye.has_value(); }),
            5);
  EXPECT_TRUE(std::ranges::all_of(strangers, [](const Stranger& each) {
    return !each.goodbye || *each.goodbye == rooms::DisconnectCause::serverFull;
  }));
  Stranger& oneTooMany = ConnectFrom("127.0.0.6");
  AwaitStrangers(1);
  EXPECT_EQ(oneTooMany.goodbye, rooms::DisconnectCause::serverFull);
}

TEST_F(RoomLimits, AnAccountHoldsOnlyAFewConnections) {
  for (int index = 0; index < 4; ++index) ASSERT_TRUE(Connect("ann").IsConnectedAndReady());
  RoomGuest& fifth = AddGuest("ann");
  fifth.Connect();
  Pass(kFrame);
  EXPECT_EQ(fifth.Heard(), "disconnected 10");
}

TEST_F(RoomLimits, AFullListStillShowsANewcomersSmallRoom) {
  for (int address = 0; address < 64; ++address) {
    Send(ConnectFrom(fmt::format("127.0.2.{}", address + 1)),
         wire::EnterRoom{
             .entry = wire::Entry::create,
             .name = fmt::format("crowd {}", address),
             .lobby = "lobby",
             .options = {.properties = {{"room", Bytes(64 * 1024 - 128)}}, .listedProperties = {"room"}}});
  }
  AwaitStrangers(2);
  Send(ConnectFrom("127.0.0.1"),
       wire::EnterRoom{.entry = wire::Entry::create,
                       .name = "ann's",
                       .lobby = "lobby",
                       .options = {.properties = {{"room", 1}}, .listedProperties = {"room"}}});
  AwaitStrangers(2);
  Stranger& watcher = ConnectFrom("127.0.0.2");
  Send(watcher, wire::JoinLobby{"lobby"});
  Await([&] { return watcher.lists > 0; });
  EXPECT_TRUE(std::ranges::count(watcher.listed, "ann's"));
  EXPECT_GT(watcher.listed.size(), 60u);
  // In the order the rooms were created.
  EXPECT_EQ(watcher.listed.back(), "ann's");
}

TEST_F(RoomLimits, AMemberGetsABigListLessOften) {
  // Four addresses list two megabytes in all.
  for (int address = 0; address < 4; ++address) {
    for (int index = 0; index < 8; ++index) {
      Send(ConnectFrom(fmt::format("127.0.2.{}", address + 1)),
           wire::EnterRoom{
               .entry = wire::Entry::create,
               .name = fmt::format("big {} {}", address, index),
               .lobby = "lobby",
               .options = {.properties = {{"room", Bytes(60 * 1024)}}, .listedProperties = {"room"}}});
    }
  }
  AwaitStrangers(2);
  Stranger& churner = strangers.front();
  Stranger& watcher = ConnectFrom("127.0.0.2");
  Send(watcher, wire::JoinLobby{"lobby"});
  Await([&] { return watcher.lists > 0; });
  ASSERT_EQ(watcher.listed.size(), 32u);
  const double start = now;
  for (int change = 1; now < start + 4; ++change) {
    Send(churner, wire::SetRoomProperties{{{"room", Bytes(60 * 1024, static_cast<std::uint8_t>(change))}}});
    const double frameEnd = now + kFrame;
    AwaitWhileTimePasses([&] { return now >= frameEnd; });
  }
  // A megabyte a second of lists at most, where a small list would come four times a second.
  EXPECT_GE(watcher.lists, 2);
  EXPECT_LE(watcher.lists, 4);
}

}  // namespace
}  // namespace lumen::test
