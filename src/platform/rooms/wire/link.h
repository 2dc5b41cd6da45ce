#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/rooms/wire/value.h"

namespace lumen::rooms::wire {

// What one sender's frames hold in the outboxes of the links they were given to, counted once for each
// link, and added to its parent's as well. A link lowers it as it writes or abandons them, so the sender
// can be held back while its receivers cannot keep up.
struct Charge {
  std::size_t inFlight = 0;
  std::shared_ptr<Charge> parent{};
};

// A connected socket that carries frames, each preceded by its length in four big-endian bytes. It never
// blocks, and calls its owner only from the socket's I/O context: never from `Send` or `Resume`, never
// after `Close`.
class Link : public std::enable_shared_from_this<Link> {
 public:
  using Frame = std::span<const std::uint8_t>;
  using SharedFrame = std::shared_ptr<const Bytes>;

  struct Handlers {
    std::function<void(Frame)> onFrame;
    // The other end went away, announced a frame above the limit, or let more than the largest backlog
    // wait for it.
    std::function<void()> onBroken;
  };

  // Zero for `largestBacklog` lets the backlog grow without bound.
  static std::shared_ptr<Link> Open(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers,
                                    std::size_t largestBacklog = 0);

  void Send(Frame frame);
  void Send(Bytes&& frame);
  // The frame is shared, not copied, by all the links it is sent on. Its bytes count against `payer`
  // until they are written or abandoned. A link whose backlog passes its bound closes here and now, drops
  // what it held, and reports itself broken from its I/O context.
  void Send(SharedFrame frame, const std::shared_ptr<Charge>& payer = {});
  // Abandons whatever the system has not taken yet.
  void Close();

  // Stops handing over frames, after the current one, until `Resume`. Frames that arrive meanwhile wait
  // in the system's buffers, so the other end is slowed down in turn.
  void Pause();
  void Resume();
  bool IsPaused() const { return isPaused_; }

  // Bytes given to `Send` that the system has not taken yet, because the other end is not reading.
  std::size_t Backlog() const { return backlog_; }
  std::uint64_t BytesSent() const { return bytesSent_; }
  std::uint64_t BytesReceived() const { return bytesReceived_; }

 private:
  struct Piece {
    std::array<std::uint8_t, 4> prefix;
    SharedFrame frame;
    std::shared_ptr<Charge> payer;
  };

  Link(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers, std::size_t largestBacklog);

  void Read();
  void DeliverFrames();
  void Write();
  // Takes the first piece off the outbox, written or not.
  void Retire();
  // Closes the socket and drops the outbox.
  void Shut();
  void Cut();
  void Break();

  asio::ip::tcp::socket socket_;
  std::size_t largestFrame_;
  std::size_t largestBacklog_;
  Handlers handlers_;
  std::array<std::uint8_t, 16 * 1024> chunk_;
  Bytes inbox_;
  std::deque<Piece> outbox_;
  std::vector<asio::const_buffer> gathered_;
  // Of the first piece.
  std::size_t written_ = 0;
  std::size_t backlog_ = 0;
  bool awaitsRoomToWrite_ = false;
  bool isReading_ = false;
  bool isPaused_ = false;
  bool isClosed_ = false;
  // The owner has closed the link, and expects no more calls.
  bool isAbandoned_ = false;
  std::uint64_t bytesSent_ = 0;
  std::uint64_t bytesReceived_ = 0;
};

}  // namespace lumen::rooms::wire
