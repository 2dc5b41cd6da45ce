#include "server/backend/front_desk.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "server/address_group.h"

namespace lumen::server {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// Reads run side by side, so 32 workers answer 32 games that ask at once. Writes take turns at the database,
// and have workers of their own: a few keep it busy while the next decrypt and build their JSON, and however
// many writes wait, they hold no worker that a read needs.
constexpr int kReadWorkers = 32;
constexpr int kWriteWorkers = 8;
// A push poll's look-ups, of its player and of its pushes, are few for each game and quick, but a flood of
// new polls is many: they have workers of their own, so that such a flood keeps no request waiting for one.
constexpr int kPollWorkers = 4;
constexpr size_t kLongestQueue = 512;
// So that one address, however much it asks and however long its requests wait for each other, takes two
// processors at most and leaves the workers, and the machine's processors, to everyone else: with more, a
// flood of cheap requests from one address kept enough threads running to delay everyone else's.
constexpr int kMostWorkersPerSender = 2;
// Of the whole desk, and never more than half the files that the process may open.
constexpr int kMostConnections = 10'000;
// Every game holds a push poll and now and then a request, so this leaves room for a household of games.
constexpr int kMostPerAddress = 64;
constexpr size_t kLongestHead = 16 << 10;
// Bodies that have arrived in part or whole and wait for their answer, of the whole desk and of one address:
// one address sending its largest bodies on all its connections leaves room for everyone else's.
constexpr size_t kMostBufferedBytes = 32 << 20;
constexpr size_t kMostBufferedPerAddress = 8 << 20;
// The threads that read requests. A connection is read in turns of at most one chunk, so that a long body
// delays the short requests beside it by no more than that.
constexpr int kReaders = 4;
// The threads that accept connections. A new connection wakes one of those that wait, not all, and each takes
// all the connections that wait, a bounded number a turn, before it waits again: a newcomer then waits
// behind a flood of connections for no longer than it takes to count them, and one accepting thread that
// waits for a processor holds up no connection that another could take.
constexpr int kAcceptors = 4;
constexpr int kMostAcceptedPerTurn = 256;
constexpr int kRetryAcceptMilliseconds = 50;
constexpr size_t kLargestRead = 64 << 10;
constexpr auto kArrivalTime = 10s;
constexpr int kLongestPushWaitSeconds = 60;
// A newer poll of the same player ends the oldest, since a device asks again as soon as it has an answer.
constexpr size_t kMostPollsPerPlayer = 2;
constexpr timeval kWriteTime{.tv_sec = 5};
// After a refusal the rest of a body is read away, so that the refusal is not lost to a reset.
constexpr size_t kMostDrainedBytes = 8 << 20;
constexpr auto kDrainTime = 2s;
// Refusals of one address read away at once. An address that sends past its refusals gets no more read
// away, and may lose a later refusal to the reset: it has been told already, and what it sends on would
// otherwise cost the desk as much as reading its bodies.
constexpr int kMostDrainingPerAddress = 4;

std::string_view ReasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return "Bad Request";
  }
}

// `headers` are whole lines, each with its line end.
std::string Response(int status, std::string_view type, std::string_view body,
                     std::string_view headers = {}) {
  return fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}Connection: close\r\n\r\n{}", status,
      ReasonOf(status), type, body.size(), headers, body);
}

// A fixed number of threads taking jobs of a bounded number. Each sender has a queue of its own, the senders
// take turns, and none holds more than a share of the workers at once: one address that asks without pause
// leaves the others their turn. Queued jobs still run at the end.
class WorkerPool {
 public:
  explicit WorkerPool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }

  ~WorkerPool() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  bool TrySubmit(const std::string& sender, std::function<void()> job) {
    bool isReady = false;
    {
      const std::lock_guard lock(mutex_);
      if (queued_ >= kLongestQueue) return false;
      Queue& queue = queues_[sender];
      queue.jobs.push_back(std::move(job));
      ++queued_;
      isReady = MakeReady(sender, queue);
    }
    // A sender at its share is woken for by its own running jobs as they end.
    if (isReady) wake_.notify_one();
    return true;
  }

 private:
  struct Queue {
    std::deque<std::function<void()>> jobs;
    int running = 0;
    bool isReady = false;
  };

  // Puts the sender in line for a worker, when it has a job and a free share; true when it did.
  bool MakeReady(const std::string& sender, Queue& queue) {
    if (queue.isReady || queue.jobs.empty() || queue.running >= kMostWorkersPerSender) return false;
    queue.isReady = true;
    ready_.push_back(sender);
    return true;
  }

  // One more worker, only when there is a job that no awake worker has taken: a worker woken for nothing
  // costs a switch of the processor that a request waits for.
  // Once the pool is ending and its last job is taken, every worker is woken to leave.
  void WakeForWaitingWork(std::unique_lock<std::mutex>& lock) {
    const bool isWaiting = !ready_.empty();
    const bool isOver = ending_ && queued_ == 0;
    lock.unlock();
    if (isOver) {
      wake_.notify_all();
    } else if (isWaiting) {
      wake_.notify_one();
    }
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      std::string sender;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return (ending_ && queued_ == 0) || !ready_.empty(); });
        if (ready_.empty()) return;
        sender = std::move(ready_.front());
        ready_.pop_front();
        Queue& queue = queues_.at(sender);
        queue.isReady = false;
        job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        --queued_;
        ++queue.running;
        MakeReady(sender, queue);
        WakeForWaitingWork(lock);
      }
      try {
        job();
      } catch (...) {
        Log::CurrentException("A backend worker");
      }
      std::unique_lock lock(mutex_);
      const auto queue = queues_.find(sender);
      --queue->second.running;
      MakeReady(sender, queue->second);
      if (queue->second.running == 0 && queue->second.jobs.empty()) queues_.erase(queue);
      WakeForWaitingWork(lock);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Queue, std::less<>> queues_;
  // The senders with a job and a free share, in the order of their turns.
  std::deque<std::string> ready_;
  size_t queued_ = 0;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

// The open connections and the bodies that they hold, by address, and the reader of each address. A place is
// held by a ticket and given back when the last copy goes; whoever reserves bytes of body through a ticket
// releases them before.
//
// All the connections of an address that has any open are read by one reader, and a new address goes to the
// reader with the fewest places: so an address that sends without pause keeps one reader busy, and the
// others stay free for everyone else.
class Admissions {
 public:
  class Ticket {
   public:
    Ticket(Admissions& admissions, std::string address, int reader)
        : admissions_(admissions), address_(std::move(address)), reader_(reader) {}
    ~Ticket() { admissions_.Leave(address_); }
    const std::string& Address() const { return address_; }
    int Reader() const { return reader_; }
    bool Reserve(size_t bytes) { return admissions_.Reserve(address_, bytes); }
    // Whether the address may have one more refused body read away; each that may is ended once.
    bool BeginDrain() { return admissions_.BeginDrain(address_); }
    void EndDrain() { admissions_.EndDrain(address_); }
    void Release(size_t bytes) { admissions_.Release(address_, bytes); }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

   private:
    Admissions& admissions_;
    std::string address_;
    int reader_;
  };

  Admissions(int most, int readers) : most_(most), perReader_(readers) {}

  enum class Verdict { admitted, addressFull, deskFull };

  // Empty unless admitted.
  std::shared_ptr<Ticket> Admit(const std::string& address, Verdict& verdict) {
    const std::lock_guard lock(mutex_);
    const auto known = perAddress_.find(address);
    verdict = known != perAddress_.end() && known->second.places >= kMostPerAddress ? Verdict::addressFull
              : total_ >= most_                                                     ? Verdict::deskFull
                                                                                    : Verdict::admitted;
    if (verdict != Verdict::admitted) return nullptr;
    ++total_;
    const auto [entry, isNew] = perAddress_.try_emplace(address);
    Share& share = entry->second;
    if (isNew) share.reader = static_cast<int>(std::ranges::min_element(perReader_) - perReader_.begin());
    ++share.places;
    ++perReader_[share.reader];
    return std::make_shared<Ticket>(*this, address, share.reader);
  }

  int Most() const { return most_; }

  // The address that holds the most places, and how many.
  std::pair<std::string, int> Crowded() {
    const std::lock_guard lock(mutex_);
    const auto most =
        std::ranges::max_element(perAddress_, {}, [](const auto& entry) { return entry.second.places; });
    if (most == perAddress_.end()) return {};
    return {most->first, most->second.places};
  }

 private:
  struct Share {
    int places = 0;
    int draining = 0;
    size_t buffered = 0;
    int reader = 0;
  };

  void Leave(const std::string& address) {
    const std::lock_guard lock(mutex_);
    --total_;
    const auto share = perAddress_.find(address);
    --perReader_[share->second.reader];
    if (--share->second.places == 0) perAddress_.erase(share);
  }

  bool Reserve(const std::string& address, size_t bytes) {
    const std::lock_guard lock(mutex_);
    Share& share = perAddress_.at(address);
    if (buffered_ + bytes > kMostBufferedBytes || share.buffered + bytes > kMostBufferedPerAddress)
      return false;
    buffered_ += bytes;
    share.buffered += bytes;
    return true;
  }

  bool BeginDrain(const std::string& address) {
    const std::lock_guard lock(mutex_);
    Share& share = perAddress_.at(address);
    if (share.draining >= kMostDrainingPerAddress) return false;
    ++share.draining;
    return true;
  }

  void EndDrain(const std::string& address) {
    const std::lock_guard lock(mutex_);
    --perAddress_.at(address).draining;
  }

  void Release(const std::string& address, size_t bytes) {
    const std::lock_guard lock(mutex_);
    buffered_ -= bytes;
    perAddress_.at(address).buffered -= bytes;
  }

  const int most_;
  std::mutex mutex_;
  int total_ = 0;
  size_t buffered_ = 0;
  std::map<std::string, Share, std::less<>> perAddress_;
  std::vector<int> perReader_;
};

// Raises the process's limit of open files as far as the system allows, since every waiting game holds one.
int MostConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return kMostConnections;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur == RLIM_INFINITY) return kMostConnections;
  return std::min<int>(kMostConnections, static_cast<int>(limit.rlim_cur / 2));
}

// Makes the process's table of open files large enough, now, for `files` of them. The system grows it by
// doubling as files open, and in a process with threads each growth waits for every processor to pass a
// quiet point, a wait of milliseconds in which no thread can open a file: a burst of new connections then
// held every accepting thread, and every connection behind them, at each doubling.
void ReserveFiles(int open, int files) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2) return;
  const int highest = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(files), limit.rlim_cur) - 1);
  // A copy of an open file at the highest number grows the table to hold it; the table stays as large.
  if (const int copy = fcntl(open, F_DUPFD_CLOEXEC, highest); copy >= 0) close(copy);
}

// The listening socket, which blocks nobody, with the port that it took and its protocol.
int Listen(asio::io_context& io, const std::string& address, int port, int& taken,
           std::optional<tcp>& protocol) {
  try {
    const auto endpoints = tcp::resolver(io).resolve(address, std::to_string(port), tcp::resolver::passive);
    tcp::acceptor acceptor(io, endpoints.begin()->endpoint());
    fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
    acceptor.non_blocking(true);
    taken = acceptor.local_endpoint().port();
    protocol.emplace(acceptor.local_endpoint().protocol());
    return acceptor.release();
  } catch (const std::system_error& error) {
    throw std::runtime_error(
        fmt::format("cannot listen on {} port {}: {}", address, port, error.code().message()));
  }
}

// What the desk needs of a request's head.
struct Head {
  std::string method;
  std::string target;
  std::optional<size_t> length;
  bool isEncoded = false;
  bool isUnreadable = false;
  // The head again, without the line that asks for "100 Continue": the desk answers that itself.
  std::string kept;
  bool expectsContinue = false;
};

Head ReadHead(std::string_view text) {
  Head head;
  const std::vector<std::string> lines = Split(text, '\n');
  const std::vector<std::string> request = Split(Trim(lines.front()), ' ');
  if (request.size() != 3) head.isUnreadable = true;
  if (request.size() >= 2) head.method = request[0], head.target = request[1];
  head.kept = lines.front() + "\n";
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = ToLower(Trim(std::string_view(line).substr(0, colon)));
    const std::string value = ToLower(Trim(std::string_view(line).substr(colon + 1)));
    if (name == "expect" && value == "100-continue") {
      head.expectsContinue = true;
      continue;
    }
    head.kept += line + "\n";
    if (name == "content-length") {
      // Two lengths could be read two ways.
      head.isUnreadable = head.isUnreadable || head.length.has_value();
      head.length = ParseNumber<size_t>(value);
      head.isUnreadable = head.isUnreadable || !head.length;
    }
    if (name == "transfer-encoding" || (name == "content-encoding" && value != "identity"))
      head.isEncoded = true;
  }
  head.kept += "\r\n";
  return head;
}

// The first segment of a path: "/login/pool/1.2.0/1001" is "login".
std::string_view LinkOf(std::string_view target) {
  target.remove_prefix(std::min<size_t>(1, target.size()));
  return target.substr(0, target.find('/'));
}

bool IsPushToken(std::string_view token) {
  return !token.empty() && token.size() <= 128 && std::ranges::all_of(token, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// One thread's queue of work, which runs until it is stopped.
struct Loop {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> kept = asio::make_work_guard(io);
};

// The peer of an accepted socket, as the address that it counts against.
std::string AddressOf(const sockaddr_storage& peer) {
  char text[INET6_ADDRSTRLEN] = "";
  if (peer.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
  else if (peer.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
  return AddressGroup(text);
}

}  // namespace

// The desk's threads each own what they touch, so that none needs a lock: a few threads accept connections,
// give them their places and settle those that have arrived whole (a poll goes to the thread that holds the
// push polls, a spent address is refused, any other request goes to a worker), or else hand them to their
// readers, which read their requests in turn. A connection that turns out to be a poll moves to the polls'
// thread. So a flood of connections or of long bodies is taken in beside the requests of
// everyone else, never in front of them, and a new connection wakes one thread, not every one that accepts.
class FrontDesk::Impl {
 public:
  Impl(const std::string& address, int port, Handlers handlers, int mostConnections)
      : handlers_(std::move(handlers)),
        admissions_(mostConnections > 0 ? mostConnections : MostConnections(), kReaders),
        readers_(kReaders),
        listening_(Listen(readers_.front().io, address, port, port_, protocol_)),
        stopAccepting_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        // Made once: a flood of refused connections costs the desk no cipher.
        tooMany_(Response(503, "application/octet-stream", handlers_.failure(503, "too many connections"))),
        busy_(Response(503, "application/octet-stream", handlers_.failure(503, "server busy"))),
        tooSoon_(handlers_.failure(429, "too many requests")),
        reads_(kReadWorkers),
        writes_(kWriteWorkers),
        pollWork_(kPollWorkers) {
    if (stopAccepting_ < 0)
      throw std::runtime_error(fmt::format("cannot listen on {} port {}: out of files", address, port));
    // Room for every connection, and as many files again for the rest of the process.
    ReserveFiles(listening_, 2 * admissions_.Most());
  }

  ~Impl() {
    const uint64_t stop = 1;
    if (write(stopAccepting_, &stop, sizeof stop) != sizeof stop)
      Log::Error("The backend's accepting threads would not stop");
    for (std::thread& acceptor : acceptors_) acceptor.join();
    polling_.io.stop();
    for (Loop& reader : readers_) reader.io.stop();
    for (std::thread& thread : threads_) thread.join();
    close(stopAccepting_);
    close(listening_);
  }

  void Start() {
    threads_.emplace_back([this] { polling_.io.run(); });
    for (Loop& reader : readers_) threads_.emplace_back([&reader] { reader.io.run(); });
    for (int i = 0; i < kAcceptors; ++i) acceptors_.emplace_back([this] { Accept(); });
  }

  int Port() const { return port_; }

  void Wake(std::vector<int64_t> players) {
    asio::post(polling_.io, [this, players = std::move(players)] {
      for (const int64_t player : players) {
        const auto waiting = polls_.find(player);
        if (waiting == polls_.end()) continue;
        // One look takes every push that is stored, so the oldest poll that is not looking yet takes them;
        // one already looking may have read before these were stored.
        const auto idle =
            std::ranges::find_if(waiting->second, [](const VisitRef& poll) { return !poll->isLooking; });
        if (idle != waiting->second.end()) Look(VisitRef(*idle));
      }
    });
  }

 private:
  // One connection, from its first byte until its request has an answer.
  // It lives on the thread of its socket's loop.
  struct Visit {
    Visit(tcp::socket connection, std::shared_ptr<Admissions::Ticket> place)
        : socket(std::move(connection)), ticket(std::move(place)), deadline(socket.get_executor()) {}
    ~Visit() {
      if (ticket && buffered > 0) ticket->Release(buffered);
      if (ticket && isDraining) ticket->EndDrain();
    }

    tcp::socket socket;
    std::shared_ptr<Admissions::Ticket> ticket;
    asio::steady_timer deadline;
    std::string bytes;
    size_t headEnd = 0;
    size_t wanted = 0;
    // Counted against the budget of bodies.
    size_t buffered = 0;
    size_t drained = 0;
    bool isDraining = false;
    bool mayWrite = false;

    // While it is a push poll.
    int64_t player = 0;
    bool isLooking = false;
    bool isAnswered = false;
  };
  using VisitRef = std::shared_ptr<Visit>;

  // An accepting thread, until the desk stops. Each waits for the listening socket with a set of its own, in
  // which it alone is woken for a connection.
  void Accept() {
    const int waits = epoll_create1(EPOLL_CLOEXEC);
    epoll_event listening{.events = EPOLLIN | EPOLLEXCLUSIVE};
    listening.data.fd = listening_;
    epoll_event stopping{.events = EPOLLIN};
    stopping.data.fd = stopAccepting_;
    if (waits < 0 || epoll_ctl(waits, EPOLL_CTL_ADD, stopAccepting_, &stopping) != 0 ||
        epoll_ctl(waits, EPOLL_CTL_ADD, listening_, &listening) != 0) {
      Log::Error("A backend accepting thread cannot wait for connections");
      if (waits >= 0) close(waits);
      return;
    }
    for (;;) {
      epoll_event ready[2];
      const int count = epoll_wait(waits, ready, 2, -1);
      if (std::any_of(ready, ready + std::max(count, 0),
                      [&](const epoll_event& event) { return event.data.fd == stopAccepting_; }))
        break;
      if (count > 0 && !TakeConnections()) {
        // Out of files or memory: the pending connections wait in the backlog meanwhile.
        pollfd stop{.fd = stopAccepting_, .events = POLLIN};
        if (poll(&stop, 1, kRetryAcceptMilliseconds) > 0) break;
      }
    }
    close(waits);
  }

  // False when the process is out of files or memory.
  bool TakeConnections() {
    for (int taken = 0; taken < kMostAcceptedPerTurn; ++taken) {
      sockaddr_storage peer{};
      socklen_t length = sizeof peer;
      const int handle =
          accept4(listening_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (handle >= 0) {
        Admit(handle, AddressOf(peer));
        continue;
      }
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    return true;
  }

  void Admit(int handle, const std::string& address) {
    Admissions::Verdict verdict{};
    auto ticket = admissions_.Admit(address, verdict);
    if (verdict == Admissions::Verdict::addressFull) return Turn(handle);
    if (verdict == Admissions::Verdict::admitted) return HandOn(handle, std::move(ticket));
    // Only the polls' thread knows the polls that could make room. The connection waits there meanwhile.
    std::optional<tcp::socket> held = Adopt(polling_.io, handle);
    if (!held) return;
    asio::post(polling_.io, [this, held = std::move(*held), address]() mutable {
      Admissions::Verdict again{};
      std::shared_ptr<Admissions::Ticket> ticket;
      if (MakeRoomFor(address)) ticket = admissions_.Admit(address, again);
      std::error_code ignored;
      const int handle = held.release(ignored);
      if (ticket) return HandOn(handle, std::move(ticket));
      Turn(handle);
    });
  }

  // To the reader of the connection's address.
  // A request that has arrived whole by the time that it is accepted, as a game's small request mostly has,
  // goes to a worker at once; the reader takes on the rest, with what has arrived.
  void HandOn(int handle, std::shared_ptr<Admissions::Ticket> ticket) {
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Read into a buffer of the thread's own, so that a connection costs a copy of what it sent and no more.
    thread_local const std::unique_ptr<char[]> buffer(new char[kLargestRead]);
    const ssize_t got = recv(handle, buffer.get(), kLargestRead, MSG_DONTWAIT);
    std::string arrived(buffer.get(), got > 0 ? static_cast<size_t>(got) : 0);
    if (ServeAtOnce(handle, ticket, arrived)) return;

    asio::io_context& reader = readers_[ticket->Reader()].io;
    std::optional<tcp::socket> socket = Adopt(reader, handle);
    if (!socket) return;
    asio::post(reader, [this, socket = std::move(*socket), ticket = std::move(ticket),
                        arrived = std::move(arrived)]() mutable {
      Welcome(std::move(socket), std::move(ticket), std::move(arrived));
    });
  }

  // A plain request that has arrived whole is settled here, without its reader: a push poll goes to the
  // polls' thread, a spent address is refused, and a request that the desk lets through goes to a worker.
  // Anything else the reader decides on. So a flood of polls or of refused requests costs no reader a turn.
  bool ServeAtOnce(int handle, const std::shared_ptr<Admissions::Ticket>& ticket, std::string& arrived) {
    const size_t end = arrived.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const Head head = ReadHead(std::string_view(arrived).substr(0, end));
    if (head.isUnreadable || head.isEncoded || head.expectsContinue) return false;
    if (head.method == "GET" && head.target.starts_with("/push/") && !head.length &&
        arrived.size() == end + 4) {
      PollAtOnce(handle, ticket, head.target);
      return true;
    }
    const std::string_view link = LinkOf(head.target);
    if (head.method != "PUT" || !head.length || *head.length != arrived.size() - end - 4 ||
        *head.length > handlers_.largestBody(link)) {
      return false;
    }
    if (const int wait = handlers_.secondsUntilAllowed(ticket->Address(), link); wait > 0) {
      // All that it sent has been read, so closing at once loses nothing of the refusal.
      const std::string refusal = TooSoon(wait);
      send(handle, refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      shutdown(handle, SHUT_WR);
      close(handle);
      return true;
    }
    if (!ticket->Reserve(*head.length)) return false;
    Submit(handle, ticket, *head.length, handlers_.mayWrite(link), head.kept + arrived.substr(end + 4));
    return true;
  }

  std::string TooSoon(int wait) const {
    return Response(429, "application/octet-stream", tooSoon_, fmt::format("Retry-After: {}\r\n", wait));
  }

  // A whole poll's connection becomes a visit of the polls' thread at once.
  void PollAtOnce(int handle, std::shared_ptr<Admissions::Ticket> ticket, std::string target) {
    std::optional<tcp::socket> socket = Adopt(polling_.io, handle);
    if (!socket) return;
    asio::post(polling_.io, [this, socket = std::move(*socket), ticket = std::move(ticket),
                             target = std::move(target)]() mutable {
      StartPoll(std::make_shared<Visit>(std::move(socket), std::move(ticket)), target);
    });
  }

  // Sent at once and closed: a refused connection holds nothing.
  void Turn(int handle) {
    send(handle, tooMany_.data(), tooMany_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(handle);
  }

  // On the reader of the socket.
  void Welcome(tcp::socket socket, std::shared_ptr<Admissions::Ticket> ticket, std::string arrived) {
    const auto visit = std::make_shared<Visit>(std::move(socket), std::move(ticket));
    visit->deadline.expires_after(kArrivalTime);
    visit->deadline.async_wait([weak = std::weak_ptr(visit)](std::error_code error) {
      if (const VisitRef late = weak.lock(); late && !error) late->socket.close();
    });
    visit->bytes = std::move(arrived);
    if (visit->bytes.empty()) return AwaitBytes(visit);
    Arrived(visit);
  }

  // A full desk sheds a waiting poll of the address that holds the most places, unless that is the
  // newcomer's own: its device asks again, and takes its turn like anyone else.
  bool MakeRoomFor(const std::string& newcomer) {
    const std::string crowded = admissions_.Crowded().first;
    if (crowded == newcomer) return false;
    for (const auto& [player, polls] : polls_) {
      for (const VisitRef& poll : polls) {
        if (poll->isLooking || poll->ticket->Address() != crowded) continue;
        Shed(VisitRef(poll));
        return true;
      }
    }
    return false;
  }

  // Ends a waiting poll at once with an empty answer, and gives its place back now rather than once the
  // answer has drained.
  void Shed(const VisitRef& poll) {
    Unpark(poll);
    poll->isAnswered = true;
    poll->deadline.cancel();
    const std::string response = Response(200, "application/json", "[]");
    send(poll->socket.native_handle(), response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    std::error_code ignored;
    poll->socket.close(ignored);
    poll->ticket.reset();
  }

  void AwaitBytes(const VisitRef& visit) {
    visit->socket.async_wait(tcp::socket::wait_read, [this, visit](std::error_code error) {
      if (!error) TakeBytes(visit);
    });
  }

  // Reads what has arrived, one chunk a turn, never past the head's bound or the request's end.
  void TakeBytes(const VisitRef& visit) {
    std::error_code error;
    const size_t available = visit->socket.available(error);
    if (error || available == 0) return;
    const size_t end = visit->headEnd == 0 ? kLongestHead : visit->wanted;
    const size_t old = visit->bytes.size();
    visit->bytes.resize(old + std::min({available, end - old, kLargestRead}));
    const size_t got =
        visit->socket.read_some(asio::buffer(visit->bytes.data() + old, visit->bytes.size() - old), error);
    visit->bytes.resize(old + got);
    if (!error) Arrived(visit);
  }

  void Arrived(const VisitRef& visit) {
    if (visit->headEnd == 0) {
      const size_t end = visit->bytes.find("\r\n\r\n");
      if (end == std::string::npos) {
        if (visit->bytes.size() >= kLongestHead) return Refuse(visit, 431, "request head too long");
        return AwaitBytes(visit);
      }
      visit->headEnd = end + 4;
      if (!Examine(visit)) return;
    }
    if (visit->bytes.size() < visit->wanted) return AwaitBytes(visit);
    HandOver(visit);
  }

  // Decides from the head alone what becomes of the request. False when the desk has taken it over.
  bool Examine(const VisitRef& visit) {
    Head head = ReadHead(std::string_view(visit->bytes).substr(0, visit->headEnd - 4));
    if (head.isUnreadable) return Refuse(visit, 400, "unreadable request"), false;
    if (head.method == "GET" && head.target.starts_with("/push/"))
      return StartPoll(visit, head.target), false;

    const size_t length = head.length.value_or(0);
    const size_t largest = head.method == "PUT" ? handlers_.largestBody(LinkOf(head.target)) : 0;
    if (head.isEncoded) return Refuse(visit, 411, "a body needs a plain length"), false;
    if (head.method == "PUT" && !head.length) return Refuse(visit, 411, "a body needs a length"), false;
    if (length > largest) return Refuse(visit, 413, "unreadable or oversized request"), false;
    // An address that has spent its work is refused before its body is read, not after.
    if (const int wait = handlers_.secondsUntilAllowed(visit->ticket->Address(), LinkOf(head.target));
        wait > 0) {
      Send(visit, TooSoon(wait));
      return false;
    }
    if (!visit->ticket->Reserve(length)) return Refuse(visit, 503, "server busy"), false;
    visit->buffered = length;
    visit->mayWrite = head.method == "PUT" && handlers_.mayWrite(LinkOf(head.target));

    visit->bytes = head.kept + visit->bytes.substr(visit->headEnd);
    visit->headEnd = head.kept.size();
    visit->wanted = visit->headEnd + length;
    if (head.expectsContinue && visit->bytes.size() < visit->wanted) {
      std::error_code ignored;
      asio::write(visit->socket, asio::buffer(std::string_view("HTTP/1.1 100 Continue\r\n\r\n")), ignored);
    }
    return true;
  }

  // The worker owns the socket from here on.
  void HandOver(const VisitRef& visit) {
    visit->deadline.cancel();
    visit->bytes.resize(visit->wanted);
    const int socket = visit->socket.release();
    Submit(socket, visit->ticket, std::exchange(visit->buffered, 0), visit->mayWrite,
           std::move(visit->bytes));
  }

  // `buffered` bytes of body are reserved through the ticket, and released once the request is answered.
  void Submit(int socket, const std::shared_ptr<Admissions::Ticket>& ticket, size_t buffered, bool mayWrite,
              std::string request) {
    auto job = [this, socket, buffered, ticket, request = std::move(request)]() mutable {
      fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) & ~O_NONBLOCK);
      setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kWriteTime, sizeof kWriteTime);
      handlers_.serve(socket, std::move(request));
      Finish(socket, *ticket, buffered);
    };
    WorkerPool& pool = mayWrite ? writes_ : reads_;
    if (!pool.TrySubmit(ticket->Address(), job)) {
      send(socket, busy_.data(), busy_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      Finish(socket, *ticket, buffered);
    }
  }

  static void Finish(int socket, Admissions::Ticket& ticket, size_t buffered) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
    ticket.Release(buffered);
  }

  void Refuse(const VisitRef& visit, int status, std::string_view text) {
    Reply(visit, status, "application/octet-stream", handlers_.failure(status, text));
  }

  void Reply(const VisitRef& visit, int status, std::string_view type, std::string_view body) {
    Send(visit, Response(status, type, body));
  }

  void Send(const VisitRef& visit, std::string whole) {
    visit->isAnswered = true;
    visit->deadline.cancel();
    const auto response = std::make_shared<std::string>(std::move(whole));
    asio::async_write(visit->socket, asio::buffer(*response),
                      [this, visit, response](std::error_code error, size_t) {
                        if (error) return;
                        std::error_code ignored;
                        visit->socket.shutdown(tcp::socket::shutdown_send, ignored);
                        visit->isDraining = visit->ticket && visit->ticket->BeginDrain();
                        if (!visit->isDraining) {
                          visit->socket.close(ignored);
                          return;
                        }
                        visit->deadline.expires_after(kDrainTime);
                        visit->deadline.async_wait([weak = std::weak_ptr(visit)](std::error_code stopped) {
                          if (const VisitRef late = weak.lock(); late && !stopped) late->socket.close();
                        });
                        Drain(visit);
                      });
  }

  void Drain(const VisitRef& visit) {
    visit->socket.async_wait(tcp::socket::wait_read, [this, visit](std::error_code error) {
      if (error) return;
      std::error_code failed;
      const size_t available = visit->socket.available(failed);
      if (failed || available == 0 || visit->drained > kMostDrainedBytes) return;
      // Thrown away where it lies, without a copy: a refused body costs its reader almost nothing.
      const ssize_t dropped =
          recv(visit->socket.native_handle(), nullptr, available, MSG_TRUNC | MSG_DONTWAIT);
      if (dropped <= 0) return;
      visit->drained += static_cast<size_t>(dropped);
      Drain(visit);
    });
  }

  // "/push/TOKEN?wait=SECONDS", on the visit's own thread. The poll waits on the polls' thread, with no
  // thread of its own, until a push for its player is stored.
  void StartPoll(const VisitRef& visit, std::string_view target) {
    visit->deadline.cancel();
    visit->bytes = std::string();
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string token(path.substr(std::string_view("/push/").size()));
    const size_t asked = target.find("wait=");
    const int wait =
        asked == std::string_view::npos ? 0 : ParseNumber<int>(target.substr(asked + 5)).value_or(0);
    if (!IsPushToken(token)) return Reply(visit, 404, "text/plain", "unknown push token");
    const bool isHere = &visit->socket.get_executor().context() == &polling_.io;
    const VisitRef poll = isHere ? visit : MoveToPolls(*visit);
    if (!poll) return;
    const bool queued = pollWork_.TrySubmit(poll->ticket->Address(), [this, poll, token, wait] {
      const std::optional<int64_t> player = handlers_.findPlayer(token);
      asio::post(polling_.io, [this, poll, player, wait] { Park(poll, player, wait); });
    });
    if (!queued) asio::post(polling_.io, [this, poll] { Reply(poll, 503, "text/plain", "server busy"); });
  }

  // The same connection as a visit of the polls' thread; empty when the socket could not move.
  VisitRef MoveToPolls(Visit& visit) {
    std::error_code error;
    const int handle = visit.socket.release(error);
    if (error) return nullptr;
    std::optional<tcp::socket> moved = Adopt(polling_.io, handle);
    if (!moved) return nullptr;
    return std::make_shared<Visit>(std::move(*moved), visit.ticket);
  }

  // An accepted connection as a socket of the loop; empty, and closed, when it cannot be one.
  std::optional<tcp::socket> Adopt(asio::io_context& loop, int handle) const {
    std::error_code error;
    tcp::socket socket(loop);
    socket.assign(*protocol_, handle, error);
    if (!error) return socket;
    close(handle);
    return std::nullopt;
  }

  void Park(const VisitRef& visit, std::optional<int64_t> player, int wait) {
    if (!player) return Reply(visit, 404, "text/plain", "unknown push token");
    visit->player = *player;
    // One that is taking pushes keeps its place, so that what it takes is not lost.
    std::list<VisitRef>& polls = polls_[*player];
    while (polls.size() >= kMostPollsPerPlayer) {
      const auto idle = std::ranges::find_if(polls, [](const VisitRef& poll) { return !poll->isLooking; });
      if (idle == polls.end()) break;
      Answer(VisitRef(*idle), "[]");
    }
    polls.push_back(visit);

    visit->deadline.expires_after(std::chrono::seconds(std::clamp(wait, 0, kLongestPushWaitSeconds)));
    visit->deadline.async_wait([this, weak = std::weak_ptr(visit)](std::error_code error) {
      const VisitRef late = weak.lock();
      if (late && !error && !late->isLooking) Answer(late, "[]");
    });
    // A poll's client sends nothing more, so anything that arrives means that it has gone.
    visit->socket.async_wait(tcp::socket::wait_read,
                             [this, weak = std::weak_ptr(visit)](std::error_code error) {
                               const VisitRef gone = weak.lock();
                               if (!gone || gone->isAnswered || error == asio::error::operation_aborted)
                                 return;
                               Unpark(gone);
                               gone->socket.close();
                             });
    if (handlers_.hasPushes(*player)) Look(visit);
  }

  // Takes the player's pushes on a worker, since that waits for the database.
  void Look(const VisitRef& visit) {
    if (visit->isLooking || visit->isAnswered) return;
    visit->isLooking = true;
    const bool queued = pollWork_.TrySubmit(visit->ticket->Address(), [this, visit, player = visit->player] {
      std::string pushes = handlers_.takePushes(player);
      asio::post(polling_.io, [this, visit, pushes = std::move(pushes)] {
        visit->isLooking = false;
        const bool isOver = visit->deadline.expiry() <= asio::steady_timer::clock_type::now();
        if (pushes != "[]" || isOver) Answer(visit, pushes);
      });
    });
    // The pushes stay stored; the poll's time-out or its next wake looks again.
    if (!queued) visit->isLooking = false;
  }

  void Answer(const VisitRef& visit, const std::string& pushes) {
    Unpark(visit);
    if (!visit->isAnswered) Reply(visit, 200, "application/json", pushes);
  }

  void Unpark(const VisitRef& visit) {
    const auto waiting = polls_.find(visit->player);
    if (waiting == polls_.end()) return;
    waiting->second.remove(visit);
    if (waiting->second.empty()) polls_.erase(waiting);
  }

  const Handlers handlers_;
  Admissions admissions_;
  // Declared so that a loop goes only after every loop whose work may hold its sockets.
  std::vector<Loop> readers_;
  Loop polling_;
  int port_ = 0;
  std::optional<tcp> protocol_;
  // The accepting threads wait for it themselves, so no loop holds it.
  const int listening_;
  // Readable once the accepting threads are to stop.
  const int stopAccepting_;
  std::vector<std::thread> acceptors_;
  const std::string tooMany_;
  const std::string busy_;
  const std::string tooSoon_;
  // Touched only on the polls' thread.
  std::map<int64_t, std::list<VisitRef>> polls_;
  WorkerPool reads_;
  WorkerPool writes_;
  WorkerPool pollWork_;
  std::vector<std::thread> threads_;
};

FrontDesk::FrontDesk(const std::string& address, int port, Handlers handlers, int mostConnections)
    : impl_(std::make_unique<Impl>(address, port, std::move(handlers), mostConnections)) {}

FrontDesk::~FrontDesk() = default;

void FrontDesk::Start() { impl_->Start(); }

int FrontDesk::Port() const { return impl_->Port(); }

void FrontDesk::Wake(std::vector<int64_t> players) { impl_->Wake(std::move(players)); }

}  // namespace lumen::server
