#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/rooms/wire/value.h"

namespace lumen::rooms::wire {

// A connected socket that carries frames, each preceded by its length in four big-endian bytes. It never
// blocks, and calls its owner only from the socket's I/O context: never from `Send`, never after `Close`.
class Link : public std::enable_shared_from_this<Link> {
 public:
  using Frame = std::span<const std::uint8_t>;

  struct Handlers {
    std::function<void(Frame)> onFrame;
    // The other end went away, or announced a frame above the limit.
    std::function<void()> onBroken;
  };

  static std::shared_ptr<Link> Open(asio::ip::tcp::socket socket, std::size_t largestFrame,
                                    Handlers handlers);

  void Send(Frame frame);
  // Abandons whatever the system has not taken yet.
  void Close();

  // Bytes given to `Send` that the system has not taken yet, because the other end is not reading.
  std::size_t Backlog() const { return outbox_.size() - written_; }
  std::uint64_t BytesSent() const { return bytesSent_; }
  std::uint64_t BytesReceived() const { return bytesReceived_; }

 private:
  Link(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers);

  void Read();
  void DeliverFrames();
  void Write();
  void Break();

  asio::ip::tcp::socket socket_;
  std::size_t largestFrame_;
  Handlers handlers_;
  std::array<std::uint8_t, 16 * 1024> chunk_;
  Bytes inbox_;
  Bytes outbox_;
  std::size_t written_ = 0;
  bool awaitsRoomToWrite_ = false;
  std::uint64_t bytesSent_ = 0;
  std::uint64_t bytesReceived_ = 0;
};

}  // namespace lumen::rooms::wire
