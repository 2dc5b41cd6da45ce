/*
 * Resolves, connects and then carries whole frames over a TCP socket, without blocking: the
 * handlers of resolving and connecting run inside `Poll`. Frames in both directions pass through
 * queues stamped with a due time, which is how a configured delay or cut-off takes effect. A
 * failure at any stage ends in `Break`.
 */
#include "platform/rooms/connection.h"

#include <asio/connect.hpp>

#include "platform/rooms/wire/messages.h"

namespace lumen::rooms {

using asio::ip::tcp;

void Connection::Open(const Address& server) {
  Close();
  if (conditions.isCutOff) return Break();
  opening_ = std::make_shared<tcp::socket>(io_);
  resolver_.async_resolve(server.host, std::to_string(server.port), tcp::resolver::numeric_service,
                          [this, socket = opening_](std::error_code error, const auto& endpoints) {
                            if (socket != opening_) return;
                            error ? Break() : ConnectTo(endpoints);
                          });
}

void Connection::Close() {
  Sever();
  // `Sever` leaves received frames to be read; only closing discards them, along with the broken
  // mark that `Break` has just set.
  incoming_.clear();
  wasOpen_ = false;
  isBroken_ = false;
}

void Connection::Sever() {
  std::error_code ignored;
  if (opening_) opening_->close(ignored);
  if (link_) link_->Close();
  Break();
  // `IsBroken` hides the loss of an open connection while the network is cut off. Clearing this
  // makes a severed one show even then.
  wasOpen_ = false;
}

void Connection::Send(Bytes frame) { outgoing_.push_back({std::move(frame), clock_() + conditions.delay}); }

void Connection::Poll() {
  // A context that has run out of work stops, and would run no later handlers without this.
  io_.restart();
  io_.poll();
  if (!link_) return;
  while (auto frame = TakeDue(outgoing_)) link_->Send(std::move(*frame));
}

std::optional<Bytes> Connection::Receive() { return TakeDue(incoming_); }

Traffic Connection::CurrentTraffic() const {
  if (!link_) return {.isOpening = opening_ != nullptr};
  return {.clientPort = localPort_, .bytesSent = link_->BytesSent(), .bytesReceived = link_->BytesReceived()};
}

void Connection::ConnectTo(const tcp::resolver::results_type& endpoints) {
  asio::async_connect(*opening_, endpoints, [this, socket = opening_](std::error_code error, const auto&) {
    if (socket != opening_) return;
    error ? Break() : Adopt(std::move(*socket));
  });
}

void Connection::Adopt(tcp::socket socket) {
  std::error_code error;
  localPort_ = socket.local_endpoint(error).port();
  if (error) return Break();
  const auto onFrame = [this](wire::Link::Frame frame) {
    incoming_.push_back({Bytes(frame.begin(), frame.end()), clock_() + conditions.delay});
  };
  link_ = wire::Link::Open(std::move(socket), wire::kNoticeLimits.bytes, {onFrame, [this] { Break(); }});
  opening_.reset();
  wasOpen_ = true;
}

void Connection::Break() {
  opening_.reset();
  link_.reset();
  outgoing_.clear();
  isBroken_ = true;
}

std::optional<Bytes> Connection::TakeDue(std::deque<Delayed>& queue) const {
  // Only the front is looked at, so order is kept: a frame due at 1.2 holds back a later one due
  // at 1.1.
  if (conditions.isCutOff || queue.empty() || queue.front().due > clock_()) return std::nullopt;
  Bytes frame = std::move(queue.front().frame);
  queue.pop_front();
  return frame;
}

}  // namespace lumen::rooms
