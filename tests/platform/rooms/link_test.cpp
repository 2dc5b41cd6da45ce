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
    std::size_t received = 0;

    void ReadAll() {
      std::error_code error;
      std::vector<std::uint8_t> chunk(64 * 1024);
      while (!error) received += socket.read_some(asio::buffer(chunk), error);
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

TEST_F(LinkTest, ASharedFrameCountsAgainstItsSenderUntilEveryReceiverHasIt) {
  const auto payer = std::make_shared<Charge>(Charge{.parent = std::make_shared<Charge>()});
  std::vector<std::shared_ptr<Link>> links{Open(0), Open(0)};
  const auto frame = std::make_shared<const Bytes>(4 * 1024 * 1024, 7);
  for (const auto& link : links) link->Send(frame, payer);
  ASSERT_GT(links[0]->Backlog(), 0u);
  // Each whole frame until it is written out whole.
  EXPECT_EQ(payer->inFlight, 2 * (4 + frame->size()));
  EXPECT_EQ(payer->parent->inFlight, payer->inFlight);
  // Shared, not copied: the sender's frame and the two outboxes hold one buffer.
  EXPECT_EQ(frame.use_count(), 3);

  while (payer->inFlight > 0) {
    for (Reader& reader : readers) reader.ReadAll();
    io.poll();
    io.restart();
  }
  for (Reader& reader : readers) {
    for (int attempt = 0; attempt < 1000 && reader.received < 4 + frame->size(); ++attempt) reader.ReadAll();
    EXPECT_EQ(reader.received, 4 + frame->size());
  }
  EXPECT_EQ(frame.use_count(), 1);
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
