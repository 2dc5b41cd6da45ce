#include <gtest/gtest.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <memory>
#include <vector>

#include "platform/rooms/wire/link.h"

namespace lumen::rooms::wire {
namespace {

using asio::ip::tcp;

// Links to readers that read nothing until told to, each with the smallest receive buffer the system
// allows, so that a backlog forms at once.
class LinkTest : public testing::Test {
 protected:
  struct Reader {
    tcp::socket socket;
    Bytes received;

    void ReadAll() {
      std::error_code error;
      std::vector<std::uint8_t> chunk(64 * 1024);
      while (!error) {
        const std::size_t count = socket.read_some(asio::buffer(chunk), error);
        received.insert(received.end(), chunk.begin(), chunk.begin() + count);
      }
    }
  };

  std::shared_ptr<Link> Open(std::size_t largestBacklog) {
    tcp::socket near(io);
    Reader& reader = readers.emplace_back(Reader{tcp::socket(io)});
    reader.socket.open(tcp::v4());
    reader.socket.set_option(asio::socket_base::receive_buffer_size(1));
    reader.socket.connect(acceptor.local_endpoint());
    acceptor.accept(near);
    near.set_option(asio::socket_base::send_buffer_size(1));
    reader.socket.non_blocking(true);
    return Link::Open(std::move(near), 1024, {.onFrame = [](auto) {}, .onBroken = [this] { ++broken; }},
                      largestBacklog);
  }

  asio::io_context io;
  tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
  std::vector<Reader> readers = [] {
    std::vector<Reader> none;
    none.reserve(4);
    return none;
  }();
  int broken = 0;
};

// Written in pieces, as the reader makes room, the frames arrive whole and in order, each after its length.
TEST_F(LinkTest, ASharedFrameCountsAgainstItsSenderUntilEveryReceiverHasIt) {
  const auto payer = std::make_shared<Charge>(Charge{.parent = std::make_shared<Charge>()});
  std::vector<std::shared_ptr<Link>> links{Open(0), Open(0)};
  std::vector<std::shared_ptr<const Bytes>> frames;
  Bytes expected;
  for (std::size_t size : {4u * 1024 * 1024, 3u, 0u, 70000u}) {
    Bytes frame(size);
    for (std::size_t index = 0; index < size; ++index)
      frame[index] = static_cast<std::uint8_t>(index * 7 + size);
    for (int shift : {24, 16, 8, 0}) expected.push_back(static_cast<std::uint8_t>(size >> shift));
    expected.insert(expected.end(), frame.begin(), frame.end());
    frames.push_back(std::make_shared<const Bytes>(std::move(frame)));
    for (const auto& link : links) link->Send(frames.back(), payer);
  }
  ASSERT_GT(links[0]->Backlog(), 0u);
  // Each whole frame until it is written out whole.
  EXPECT_EQ(payer->inFlight, 2 * expected.size());
  EXPECT_EQ(payer->parent->inFlight, payer->inFlight);
  // Shared, not copied: the sender's frame and the two outboxes hold one buffer.
  EXPECT_EQ(frames.front().use_count(), 3);

  for (int attempt = 0; attempt < 100000 && readers[1].received.size() < expected.size(); ++attempt) {
    for (Reader& reader : readers) reader.ReadAll();
    io.poll();
    io.restart();
  }
  for (Reader& reader : readers) EXPECT_EQ(reader.received, expected);
  EXPECT_EQ(payer->inFlight, 0u);
  EXPECT_EQ(frames.front().use_count(), 1);
  EXPECT_EQ(broken, 0);
}

TEST_F(LinkTest, ABacklogPastItsBoundIsCutAtOnceAndReportedLater) {
  const auto payer = std::make_shared<Charge>();
  const auto link = Open(1024 * 1024);
  const auto frame = std::make_shared<const Bytes>(600 * 1024, 7);
  link->Send(frame, payer);
  link->Send(frame, payer);
  link->Send(frame, payer);
  // Dropped within `Send`: nothing is held for the reader, nor charged to the sender.
  EXPECT_EQ(link->Backlog(), 0u);
  EXPECT_EQ(payer->inFlight, 0u);
  EXPECT_EQ(frame.use_count(), 1);
  EXPECT_EQ(broken, 0);
  io.poll();
  EXPECT_EQ(broken, 1);
  link->Send(frame, payer);
  EXPECT_EQ(payer->inFlight, 0u);
}

TEST_F(LinkTest, AClosedLinkIsNeverReportedBroken) {
  const auto link = Open(1024);
  link->Send(std::make_shared<const Bytes>(64 * 1024, 7));
  link->Close();
  io.poll();
  EXPECT_EQ(broken, 0);
}

}  // namespace
}  // namespace lumen::rooms::wire
