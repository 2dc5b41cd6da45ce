#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "platform/rooms/wire/messages.h"
#include "support/room_network.h"

namespace lumen::test {
namespace {

namespace wire = rooms::wire;
using asio::ip::tcp;
using rooms::Bytes;

Bytes Framed(const Bytes& body) {
  Bytes frame;
  for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(body.size() >> shift));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

Bytes Asking(const wire::Request& request) { return Framed(wire::EncodeRequest(request)); }

// Two honest players share a room with a bare socket that never reads.
class HostileClient : public testing::Test, protected RoomNetwork {
 protected:
  void SetUp() override {
    for (RoomGuest* guest : {&ann, &bob}) {
      guest->JoinOrCreateRoom("table", {}, "lobby");
      Exchange();
    }
  }

  void Intrude() {
    socket = tcp::socket(io);
    socket.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(server.Port())});
    socket.non_blocking(true);
    Write(Asking(wire::Hello{.userId = "guest-intruder", .secret = "secret"}));
    Write(Asking(wire::EnterRoom{.name = "table"}));
    ASSERT_TRUE(RunUntilAnnCounts(3));
  }

  void Write(const Bytes& bytes) {
    std::error_code error;
    for (std::size_t sent = 0; sent < bytes.size() && (!error || error == asio::error::would_block);) {
      sent += socket.write_some(asio::buffer(bytes) + sent, error);
      server.Pump();
    }
  }

  bool RunUntilAnnCounts(
      std::size_t players, const std::function<void()>& meanwhile = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ann.Players().size() != players && std::chrono::steady_clock::now() < deadline) {
      meanwhile();
      ann.Flush();
      server.Pump();
      ann.Dispatch();
    }
    return ann.Players().size() == players;
  }

  void ExpectTheOthersUnharmed() {
    bob.events.clear();
    ann.RaiseEvent(7, {});
    Exchange();
    EXPECT_EQ(bob.events.size(), 1u);
    EXPECT_EQ(bob.Players().size(), 2u);
  }

  RoomGuest& ann = Connect("ann");
  RoomGuest& bob = Connect("bob");
  asio::io_context io;
  tcp::socket socket{io};
};

TEST_F(HostileClient, LosesOnlyItsOwnConnection) {
  const rooms::Properties bulky{{"bulk", Bytes(300 * 1024)}};
  const std::pair<const char*, Bytes> offences[] = {
      {"an oversized frame", {0x7f, 0xff, 0xff, 0xff}},
      {"an empty frame", Framed({})},
      {"noise", Framed({0xc1, 0x02, 0x03})},
      {"a second greeting", Asking(wire::Hello{.userId = "ann", .secret = "x"})},
      {"a second room", Asking(wire::EnterRoom{.entry = wire::Entry::create, .name = "another"})},
      {"bulky room properties", Asking(wire::SetRoomProperties{bulky})},
      {"bulky player properties", Asking(wire::SetPlayerProperties{bulky})},
      {"an event code beyond a byte", Asking(wire::SendEvent{std::nullopt, {256, {}}})},
  };
  for (const auto& [what, bytes] : offences) {
    SCOPED_TRACE(what);
    Intrude();
    Write(bytes);
    ASSERT_TRUE(RunUntilAnnCounts(2));
    ExpectTheOthersUnharmed();
    EXPECT_TRUE(bob.CurrentRoom()->options.properties.empty());
  }
}

// Its sender is only held back meanwhile: a reader that is slow, but reads, must not lose what it is sent.
TEST_F(HostileClient, IsDroppedWhenItDoesNotRead) {
  Intrude();
  // A megabyte a second to it, and time passing.
  int step = 0;
  const auto meanwhile = [&] {
    if (step++ % 8 == 0) ann.RaiseEvent(1, Bytes(256 * 1024), std::vector{3});
    now += kFrame / 4;
    bob.Flush();
    bob.Dispatch();
  };
  ASSERT_TRUE(RunUntilAnnCounts(2, meanwhile));
  EXPECT_GE(now, 5);
  ExpectTheOthersUnharmed();
}

TEST_F(HostileClient, CannotTakeAViewOrStreamOnIt) {
  Intrude();
  const auto received = [&] { return ann.CurrentTraffic().bytesReceived; };
  const std::uint64_t before = received();
  Write(Asking(wire::TransferOwnership{.viewId = 1, .owner = 3}));
  Write(Asking(wire::TransferOwnership{.viewId = 2, .owner = 2}));
  Write(Asking(wire::StreamUpdate{.viewId = 1, .values = {Bytes(1000)}}));
  Write(Asking(wire::LeaveRoom()));
  ASSERT_TRUE(RunUntilAnnCounts(2));
  EXPECT_LT(received() - before, 1000u);
  EXPECT_TRUE(ann.CurrentRoom()->viewOwners.empty());
}

}  // namespace
}  // namespace lumen::test
