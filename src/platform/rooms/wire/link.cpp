#include "platform/rooms/wire/link.h"

namespace lumen::rooms::wire {
namespace {

constexpr std::size_t kPrefixSize = 4;

std::size_t ReadPrefix(Link::Frame bytes) {
  std::size_t length = 0;
  for (std::uint8_t byte : bytes.first(kPrefixSize)) length = length << 8 | byte;
  return length;
}

}  // namespace

std::shared_ptr<Link> Link::Open(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers) {
  std::shared_ptr<Link> link(new Link(std::move(socket), largestFrame, std::move(handlers)));
  link->Read();
  return link;
}

Link::Link(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers)
    : socket_(std::move(socket)), largestFrame_(largestFrame), handlers_(std::move(handlers)) {
  // A socket that is dead already fails its first read as well, which is where that gets reported.
  std::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  socket_.non_blocking(true, ignored);
}

void Link::Send(Frame frame) {
  for (int shift : {24, 16, 8, 0}) outbox_.push_back(static_cast<std::uint8_t>(frame.size() >> shift));
  outbox_.insert(outbox_.end(), frame.begin(), frame.end());
  bytesSent_ += kPrefixSize + frame.size();
  if (!awaitsRoomToWrite_) Write();
}

void Link::Close() {
  std::error_code ignored;
  socket_.close(ignored);
}

void Link::Read() {
  socket_.async_read_some(
      asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, std::size_t count) {
        if (!self->socket_.is_open()) return;
        if (error) return self->Break();
        self->bytesReceived_ += count;
        self->inbox_.insert(self->inbox_.end(), self->chunk_.data(), self->chunk_.data() + count);
        self->DeliverFrames();
        if (self->socket_.is_open()) self->Read();
      });
}

void Link::DeliverFrames() {
  Frame rest = inbox_;
  while (socket_.is_open() && rest.size() >= kPrefixSize) {
    const std::size_t length = ReadPrefix(rest);
    if (length > largestFrame_) return Break();
    if (rest.size() < kPrefixSize + length) break;
    handlers_.onFrame(rest.subspan(kPrefixSize, length));
    rest = rest.subspan(kPrefixSize + length);
  }
  inbox_.erase(inbox_.begin(), inbox_.end() - std::ssize(rest));
}

void Link::Write() {
  std::error_code error;
  while (!error && Backlog() > 0) written_ += socket_.write_some(asio::buffer(outbox_) + written_, error);

  // After a real failure the bytes are given up: the pending read sees the failure too, and reports it.
  if (error != asio::error::would_block) written_ = outbox_.size();
  if (written_ >= Backlog()) {
    outbox_.erase(outbox_.begin(), outbox_.begin() + static_cast<std::ptrdiff_t>(written_));
    written_ = 0;
  }

  awaitsRoomToWrite_ = Backlog() > 0;
  if (awaitsRoomToWrite_) {
    socket_.async_wait(asio::socket_base::wait_write,
                       [self = shared_from_this()](std::error_code) { self->Write(); });
  }
}

void Link::Break() {
  Close();
  handlers_.onBroken();
}

}  // namespace lumen::rooms::wire
