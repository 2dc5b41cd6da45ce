#include "platform/rooms/wire/link.h"

#include <asio/post.hpp>

namespace lumen::rooms::wire {
namespace {

constexpr std::size_t kPrefixSize = 4;
// Frames handed to the system in one call.
constexpr std::size_t kGatheredPieces = 16;
// What one turn of writing hands to the system at most before it lets others have theirs: copying a large
// frame into the system takes a while.
constexpr std::size_t kMostBytesPerTurn = 256 * 1024;
// A buffer that a large frame made larger than this is given back once it is empty again.
constexpr std::size_t kKeptInboxCapacity = 64 * 1024;

std::size_t ReadPrefix(Link::Frame bytes) {
  std::size_t length = 0;
  for (std::uint8_t byte : bytes.first(kPrefixSize)) length = length << 8 | byte;
  return length;
}

void ChangeCharge(Charge* charge, std::size_t added, std::size_t removed) {
  for (; charge; charge = charge->parent.get()) charge->inFlight = charge->inFlight + added - removed;
}

}  // namespace

std::shared_ptr<Link> Link::Open(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers,
                                 std::size_t largestBacklog) {
  std::shared_ptr<Link> link(new Link(std::move(socket), largestFrame, std::move(handlers), largestBacklog));
  link->Read();
  return link;
}

Link::Link(asio::ip::tcp::socket socket, std::size_t largestFrame, Handlers handlers,
           std::size_t largestBacklog)
    : socket_(std::move(socket)),
      largestFrame_(largestFrame),
      largestBacklog_(largestBacklog),
      handlers_(std::move(handlers)) {
  // A socket that is dead already fails its first read as well, which is where that gets reported.
  std::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  socket_.non_blocking(true, ignored);
}

void Link::Send(Frame frame) { Send(std::make_shared<const Bytes>(frame.begin(), frame.end())); }

void Link::Send(Bytes&& frame) { Send(std::make_shared<const Bytes>(std::move(frame))); }

void Link::Send(SharedFrame frame, const std::shared_ptr<Charge>& payer) {
  if (isClosed_) return;
  const std::size_t size = kPrefixSize + frame->size();
  Piece& piece = outbox_.emplace_back();
  for (std::size_t index = 0; index < kPrefixSize; ++index) {
    piece.prefix[index] = static_cast<std::uint8_t>(frame->size() >> (8 * (kPrefixSize - 1 - index)));
  }
  piece.frame = std::move(frame);
  piece.payer = payer;
  ChangeCharge(payer.get(), size, 0);
  backlog_ += size;
  bytesSent_ += size;
  if (!awaitsRoomToWrite_) Write();
  if (largestBacklog_ > 0 && backlog_ > largestBacklog_) Cut();
}

void Link::Close() {
  isAbandoned_ = true;
  Shut();
}

void Link::Shut() {
  isClosed_ = true;
  std::error_code ignored;
  socket_.close(ignored);
  while (!outbox_.empty()) Retire();
}

void Link::Pause() { isPaused_ = true; }

void Link::Resume() {
  if (!std::exchange(isPaused_, false) || isClosed_) return;
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    if (self->isClosed_ || self->isPaused_) return;
    self->DeliverFrames();
    if (!self->isClosed_ && !self->isPaused_ && !self->isReading_) self->Read();
  });
}

void Link::Read() {
  isReading_ = true;
  socket_.async_read_some(
      asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, std::size_t count) {
        self->isReading_ = false;
        if (self->isClosed_) return;
        if (error) return self->Break();
        self->bytesReceived_ += count;
        self->inbox_.insert(self->inbox_.end(), self->chunk_.data(), self->chunk_.data() + count);
        self->DeliverFrames();
        if (!self->isClosed_ && !self->isPaused_) self->Read();
      });
}

void Link::DeliverFrames() {
  Frame rest = inbox_;
  while (!isClosed_ && !isPaused_ && rest.size() >= kPrefixSize) {
    const std::size_t length = ReadPrefix(rest);
    if (length > largestFrame_) return Break();
    if (rest.size() < kPrefixSize + length) break;
    handlers_.onFrame(rest.subspan(kPrefixSize, length));
    rest = rest.subspan(kPrefixSize + length);
  }
  if (isClosed_) return;
  inbox_.erase(inbox_.begin(), inbox_.end() - std::ssize(rest));
  if (inbox_.empty() && inbox_.capacity() > kKeptInboxCapacity) Bytes().swap(inbox_);
}

void Link::Write() {
  if (isClosed_) return;
  std::error_code error;
  std::size_t turn = 0;
  while (!error && backlog_ > 0 && turn < kMostBytesPerTurn) {
    gathered_.clear();
    std::size_t skipped = written_;
    std::size_t room = kMostBytesPerTurn - turn;
    for (const Piece& piece : outbox_) {
      for (const asio::const_buffer part : {asio::buffer(piece.prefix), asio::buffer(*piece.frame)}) {
        const std::size_t skip = std::min(skipped, part.size());
        skipped -= skip;
        const std::size_t taken = std::min(part.size() - skip, room);
        room -= taken;
        if (taken > 0) gathered_.push_back(asio::buffer(part + skip, taken));
      }
      if (room == 0 || gathered_.size() >= 2 * kGatheredPieces) break;
    }
    std::size_t count = socket_.write_some(gathered_, error);
    turn += count;
    while (count > 0) {
      const std::size_t left = kPrefixSize + outbox_.front().frame->size() - written_;
      if (count < left) {
        written_ += count;
        backlog_ -= count;
        break;
      }
      count -= left;
      Retire();
    }
  }

  // After a real failure the bytes are given up: the pending read sees the failure too, and reports it.
  if (error && error != asio::error::would_block) {
    while (!outbox_.empty()) Retire();
  }

  awaitsRoomToWrite_ = backlog_ > 0;
  if (awaitsRoomToWrite_) {
    socket_.async_wait(asio::socket_base::wait_write,
                       [self = shared_from_this()](std::error_code) { self->Write(); });
  }
}

void Link::Retire() {
  const Piece& piece = outbox_.front();
  const std::size_t size = kPrefixSize + piece.frame->size();
  ChangeCharge(piece.payer.get(), 0, size);
  backlog_ -= size - written_;
  written_ = 0;
  outbox_.pop_front();
}

// Reported later, so that whoever sent the frame that was too much need not expect its receivers to go.
void Link::Cut() {
  Shut();
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    if (!self->isAbandoned_) self->handlers_.onBroken();
  });
}

void Link::Break() {
  Close();
  handlers_.onBroken();
}

}  // namespace lumen::rooms::wire
