// Attacks a running room service from loopback, speaking its wire format, and prints what each one did.
// Every attack is bounded in connections and in time. The service's resident memory is read from /proc.
//
//   room-attack ATTACK --port ROOMS_PORT [--pid SERVER_PID] [--seconds S] [--addresses N] [--lobby NAME]
//
// The attacks below the first group print "ready" once they are set up, then keep on for S seconds (8 by
// default), so that a `probe` or a `newcomer` in a process of its own can measure what the others get.
//
// rooms   one connection creates and leaves rooms of 250 KiB properties for up to 10 s
// rooms-many  64 connections from one address do the same, one after another
// idle    2,000 idle connections from 127.0.0.1, then one player from 127.0.0.2
// list    16 connections hold rooms of 256 KiB, little of it listed; 20 small rooms follow; a member counts
// the list churn   50 rooms of two relay calls; then a member of a big listed room changes it every 10 ms
// churn-listed  the same with eight rooms of 60 KiB, which the list still shows in full
// forge   a hello in the name of account "1" without its token, and a second one after it
//
// probe   a normal client: ten rooms of two, each player sending ten calls a second, for S seconds; prints
//         the median, the 99th percentile and the worst of their relay delays
// newcomer  from an address of its own: welcomed, a ping answered, a small room created in lobby NAME
//         ("crowded" by default), and that room listed to a second newcomer
// fanout  from each of N addresses (1 by default), a 64-seat room whose 63 members never read (4 KiB
//         receive buffers), its last member sending 1 MiB calls to all
// flood   a member sending 40-byte calls as fast as it can, its partner reading everything
// lobby   64 rooms from 8 addresses listing about 60 KiB each, one changing every 10 ms, 20 lobby readers
// events  a 64-seat room whose sender sends events to 65,000 receivers a second
// fill-connections  32 addresses of 63 guests each
// fill-list  64 addresses listing just under 64 KiB each in the lobby "crowded"
// fill-properties  37 addresses keeping 32 rooms each of 250 KiB empty
// fill-rooms  313 addresses keeping 32 empty rooms each

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/wire/link.h"
#include "platform/rooms/wire/messages.h"

namespace {

namespace rooms = lumen::rooms;
namespace wire = rooms::wire;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int port = 0;
int serverPid = 0;
double attackSeconds = 8;
int addressCount = 1;
std::string lobbyName = "crowded";
asio::io_context io;

double StatusMiB(const std::string& field) {
  if (serverPid == 0) return 0;
  std::ifstream status(fmt::format("/proc/{}/status", serverPid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

double ResidentMiB() { return StatusMiB("VmRSS:"); }
double PeakMiB() { return StatusMiB("VmHWM:"); }

std::string Cause(rooms::DisconnectCause cause) { return lumen::EnumName(cause); }

// One connection and what it has heard.
struct Guest {
  std::shared_ptr<wire::Link> link;
  bool isWelcomed = false;
  bool isBroken = false;
  std::optional<rooms::DisconnectCause> goodbye;
  int entered = 0;
  int refused = 0;
  std::optional<rooms::Refusal> lastRefusal;
  int left = 0;
  int lists = 0;
  std::size_t listRooms = 0;
  std::vector<std::string> listNames;
  std::uint64_t listBytes = 0;
  std::function<void(const wire::Notice&, std::size_t)> onNotice;

  void Send(const wire::Request& request) {
    if (link) link->Send(wire::EncodeRequest(request));
  }
  bool IsGone() const { return isBroken || goodbye.has_value(); }
};

std::list<Guest> guests;

Guest& Connect(const std::string& from, const std::string& user) {
  Guest& guest = guests.emplace_back();
  tcp::socket socket(io);
  socket.open(tcp::v4());
  socket.set_option(asio::socket_base::reuse_address(true));
  socket.bind({asio::ip::make_address(from), 0});
  std::error_code error;
  socket.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)}, error);
  if (error) {
    guest.isBroken = true;
    return guest;
  }
  Guest* self = &guest;
  guest.link = wire::Link::Open(std::move(socket), wire::kNoticeLimits.bytes,
                                {.onFrame =
                                     [self](wire::Link::Frame frame) {
                                       const auto notice = wire::DecodeNotice(frame);
                                       if (!notice) return;
                                       std::visit(
                                           [&](const auto& each) {
                                             using T = std::decay_t<decltype(each)>;
                                             if constexpr (std::is_same_v<T, wire::Welcome>)
                                               self->isWelcomed = true;
                                             if constexpr (std::is_same_v<T, wire::Goodbye>)
                                               self->goodbye = each.cause;
                                             if constexpr (std::is_same_v<T, wire::RoomEntered>)
                                               ++self->entered;
                                             if constexpr (std::is_same_v<T, wire::EntryRefused>) {
                                               ++self->refused;
                                               self->lastRefusal = each.refusal;
                                             }
                                             if constexpr (std::is_same_v<T, wire::RoomLeft>) ++self->left;
                                             if constexpr (std::is_same_v<T, wire::RoomList>) {
                                               ++self->lists;
                                               self->listRooms = each.rooms.size();
                                               self->listNames.clear();
                                               for (const auto& room : each.rooms)
                                                 self->listNames.push_back(room.name);
                                               self->listBytes += frame.size();
                                             }
                                           },
                                           *notice);
                                       if (self->onNotice) self->onNotice(*notice, frame.size());
                                     },
                                 .onBroken = [self] { self->isBroken = true; }});
  guest.Send(wire::Hello{.appId = "pool", .appVersion = "attack", .userId = user, .secret = "s-" + user});
  return guest;
}

// Runs the network until the condition holds or the time is up; answers the condition.
bool RunUntil(const std::function<bool()>& condition, Clock::duration limit = 5s) {
  const auto end = Clock::now() + limit;
  while (!condition() && Clock::now() < end) {
    // Running out of work stops the context, which would then ignore every later connection.
    if (io.stopped()) io.restart();
    io.run_for(1ms);
  }
  return condition();
}

void RunFor(Clock::duration span) {
  RunUntil([] { return false; }, span);
}

struct Mute;
void PingMutes();

// Keeps every connection from being dropped as silent.
void PingAll() {
  for (Guest& guest : guests) {
    if (!guest.IsGone()) guest.Send(wire::Ping{1});
  }
  PingMutes();
}

rooms::Properties Bulk(std::size_t size) { return {{"room", rooms::Bytes(size, 7)}}; }

// Sized so that sixteen of them, counted whole, fill the list's old budget of 4 MiB; only "room" is listed.
rooms::Properties Unlisted() { return {{"bulk", rooms::Bytes(262098, 7)}, {"room", rooms::Bytes(16, 7)}}; }

rooms::RoomOptions Listed(rooms::Properties properties, int ttlMs = 300000) {
  return {.maxPlayers = 2,
          .playerTtlMs = ttlMs,
          .emptyRoomTtlMs = ttlMs,
          .properties = std::move(properties),
          .listedProperties = {"room"}};
}

void CreateManyRooms() {
  const double before = ResidentMiB();
  Guest& attacker = Connect("127.0.0.1", "guest-spammer");
  RunUntil([&] { return attacker.isWelcomed || attacker.IsGone(); });
  const auto start = Clock::now();
  int asked = 0;
  while (asked < 2000 && !attacker.IsGone() && Clock::now() - start < 10s) {
    const int done = attacker.entered + attacker.refused;
    attacker.Send(wire::EnterRoom{.entry = wire::Entry::create,
                                  .name = fmt::format("spam {}", asked++),
                                  .lobby = "spam",
                                  .options = Listed(Bulk(250 * 1024))});
    RunUntil([&] { return attacker.entered + attacker.refused > done || attacker.IsGone(); });
    if (attacker.entered > attacker.left) {
      const int left = attacker.left;
      attacker.Send(wire::LeaveRoom());
      RunUntil([&] { return attacker.left > left || attacker.IsGone(); });
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RunFor(200ms);
  fmt::print(
      "rooms: asked {}, created {}, refused {} (last: {}), {}; {:.0f} rooms/s; server RSS {:.0f} -> {:.0f} MiB\n",
      asked, attacker.entered, attacker.refused,
      attacker.lastRefusal ? std::string(rooms::Describe(*attacker.lastRefusal)) : "none",
      attacker.goodbye ? "dismissed: " + Cause(*attacker.goodbye)
                       : (attacker.isBroken ? "closed" : "still connected"),
      attacker.entered / std::max(seconds, 0.001), before, ResidentMiB());
}

// 64 connections from one address, one after another, each creating rooms until it is refused.
void CreateRoomsFromEveryConnection() {
  const double before = ResidentMiB();
  int created = 0;
  int refused = 0;
  for (int index = 0; index < 64; ++index) {
    Guest& attacker = Connect("127.0.0.1", fmt::format("guest-spammer-{}", index));
    for (int room = 0; !attacker.IsGone() && attacker.refused == 0 && room < 50; ++room) {
      const int done = attacker.entered + attacker.refused;
      attacker.Send(wire::EnterRoom{.entry = wire::Entry::create,
                                    .name = fmt::format("spam {} {}", index, room),
                                    .lobby = "spam",
                                    .options = Listed(Bulk(250 * 1024))});
      RunUntil([&] { return attacker.entered + attacker.refused > done || attacker.IsGone(); });
      const int left = attacker.left;
      attacker.Send(wire::LeaveRoom());
      RunUntil([&] { return attacker.left > left || attacker.IsGone(); });
    }
    created += attacker.entered;
    refused += attacker.refused;
  }
  RunFor(200ms);
  fmt::print(
      "rooms-many: 64 connections created {} rooms, were refused {} times; server RSS {:.0f} -> {:.0f} MiB\n",
      created, refused, before, ResidentMiB());
}

void HoldIdleConnections() {
  const auto start = Clock::now();
  for (int index = 0; index < 2000; ++index) Connect("127.0.0.1", fmt::format("guest-idle-{}", index));
  RunUntil(
      [] {
        return std::ranges::all_of(guests,
                                   [](const Guest& guest) { return guest.isWelcomed || guest.IsGone(); });
      },
      20s);
  PingAll();
  const auto welcomed =
      std::ranges::count_if(guests, [](const Guest& guest) { return guest.isWelcomed && !guest.IsGone(); });
  Guest& player = Connect("127.0.0.2", "guest-player");
  RunUntil([&] { return player.isWelcomed || player.IsGone(); });
  fmt::print(
      "idle: {} of 2000 connections from 127.0.0.1 held ({:.1f} s); the player from 127.0.0.2: {}\n",
      welcomed, std::chrono::duration<double>(Clock::now() - start).count(),
      player.isWelcomed ? "welcome" : (player.goodbye ? "refused: " + Cause(*player.goodbye) : "no answer"));
}

std::vector<Guest*> HoldRooms(int count, const std::string& from, const std::string& prefix,
                              const rooms::Properties& properties, const std::string& lobby) {
  std::vector<Guest*> holders;
  for (int index = 0; index < count; ++index) {
    Guest& holder = Connect(from, fmt::format("guest-{}-{}", prefix, index));
    holder.Send(wire::EnterRoom{.entry = wire::Entry::create,
                                .name = fmt::format("{} {}", prefix, index),
                                .lobby = lobby,
                                .options = Listed(properties)});
    holders.push_back(&holder);
  }
  RunUntil([&] {
    return std::ranges::all_of(
        holders, [](Guest* each) { return each->entered + each->refused > 0 || each->IsGone(); });
  });
  return holders;
}

void HideTheLobby() {
  const auto big = HoldRooms(16, "127.0.0.1", "big", Unlisted(), "crowded");
  const auto small = HoldRooms(20, "127.0.0.2", "small", Bulk(64), "crowded");
  const auto seated = std::ranges::count_if(big, [](Guest* each) { return each->entered > 0; });
  Guest& member = Connect("127.0.0.3", "guest-member");
  member.Send(wire::JoinLobby{"crowded"});
  RunUntil([&] { return member.lists > 0 || member.IsGone(); });
  RunFor(600ms);
  const auto honest = std::ranges::count_if(
      member.listNames, [](const std::string& name) { return name.starts_with("small"); });
  fmt::print(
      "list: {} big rooms held; the member's list shows {} rooms, {} of the 20 small ones, in {} KiB\n",
      seated, member.listRooms, honest, member.listBytes / std::max(member.lists, 1) / 1024);
}

struct Delays {
  double median = 0;
  double p99 = 0;
  double worst = 0;
  std::size_t count = 0;
  std::size_t sent = 0;
};

// Rooms of two on addresses of their own; each member sends ten calls a second. Answers delays in ms.
class Relay {
 public:
  explicit Relay(int rooms, const std::string& network = "127.0.1") {
    for (int index = 0; index < 2 * rooms; ++index) {
      Guest& player =
          Connect(fmt::format("{}.{}", network, 1 + index / 32), fmt::format("guest-relay-{}", index));
      player.Send(
          wire::EnterRoom{.entry = wire::Entry::joinOrCreate, .name = fmt::format("relay {}", index / 2)});
      player.onNotice = [this](const wire::Notice& notice, std::size_t) {
        if (const auto* call = std::get_if<wire::Relayed<wire::RemoteCall>>(&notice)) {
          const auto* serial = call->message.arguments.at(0).As<std::int32_t>();
          if (serial && *serial < std::ssize(sentAt_)) {
            delays_.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sentAt_[*serial]).count());
          }
        }
      };
      players_.push_back(&player);
    }
    RunUntil([&] { return std::ranges::all_of(players_, [](Guest* each) { return each->entered > 0; }); },
             20s);
  }

  // The 99th percentile over the span.
  double Play(Clock::duration span, const std::function<void()>& meanwhile) {
    return Measure(span, meanwhile).p99;
  }

  Delays Measure(Clock::duration span, const std::function<void()>& meanwhile) {
    delays_.clear();
    sentAt_.clear();
    const auto start = Clock::now();
    auto nextPing = start;
    const auto interval = 100ms / std::ssize(players_);
    for (int call = 0; Clock::now() - start < span; ++call) {
      while (Clock::now() < start + call * interval) {
        if (io.stopped()) io.restart();
        io.run_for(200us);
        meanwhile();
      }
      if (Clock::now() > nextPing) {
        PingAll();
        nextPing = Clock::now() + 1s;
      }
      sentAt_.push_back(Clock::now());
      const wire::RemoteCall aim{1, "ReceiveRealtimeData", rooms::ToValues(call, 1.f)};
      players_[call % players_.size()]->Send(wire::SendCall{{}, rooms::Target::others, aim});
    }
    RunUntil([&] { return delays_.size() >= sentAt_.size(); }, 3s);
    std::ranges::sort(delays_);
    if (delays_.empty()) return {.sent = sentAt_.size()};
    return {.median = delays_[delays_.size() / 2],
            .p99 = delays_[delays_.size() * 99 / 100],
            .worst = delays_.back(),
            .count = delays_.size(),
            .sent = sentAt_.size()};
  }

 private:
  std::vector<Guest*> players_;
  std::vector<Clock::time_point> sentAt_;
  std::vector<double> delays_;
};

void ChurnTheList(int rooms, std::size_t size) {
  Relay relay(50);
  const auto big = HoldRooms(rooms, "127.0.0.1", "big", Bulk(size), "busy");
  std::vector<Guest*> members;
  for (int index = 0; index < 20; ++index) {
    Guest& member = Connect("127.0.0.3", fmt::format("guest-member-{}", index));
    member.Send(wire::JoinLobby{"busy"});
    members.push_back(&member);
  }
  RunFor(500ms);
  const double quiet = relay.Play(5s, [] {});
  const std::uint64_t bytesBefore = members.front()->listBytes;
  const int listsBefore = members.front()->lists;
  Guest& churner = *big.front();
  auto next = Clock::now();
  int changes = 0;
  const auto start = Clock::now();
  const double busy = relay.Play(5s, [&] {
    if (Clock::now() < next) return;
    next += 10ms;
    churner.Send(
        wire::SetRoomProperties{{{"room", rooms::Bytes(size, static_cast<std::uint8_t>(++changes))}}});
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const Guest& member = *members.front();
  fmt::print(
      "churn: relay p99 {:.1f} ms quiet, {:.1f} ms under churn ({} changes); a member got {:.1f} lists/s of {} rooms ({} B in all), {:.1f} MB/s\n",
      quiet, busy, changes, (member.lists - listsBefore) / seconds, member.listRooms, member.listBytes,
      static_cast<double>(member.listBytes - bytesBefore) / seconds / 1e6);
}

void ForgeAUserId() {
  Guest& forger = Connect("127.0.0.1", "1");
  forger.Send(
      wire::EnterRoom{.entry = wire::Entry::create,
                      .name = "in the name of 1",
                      .lobby = "forged",
                      .options = {.publishUserIds = true, .maxPlayers = 2, .expectedUsers = {"1", "2"}}});
  RunUntil([&] { return forger.entered + forger.refused > 0 || forger.IsGone(); });
  Guest& real = Connect("127.0.0.2", "1");
  real.Send(wire::EnterRoom{.entry = wire::Entry::join, .name = "in the name of 1"});
  RunUntil([&] { return real.entered + real.refused > 0 || real.IsGone(); });
  const auto outcome = [](const Guest& guest) -> std::string {
    if (guest.goodbye) return "refused: " + Cause(*guest.goodbye);
    if (guest.isBroken) return "closed";
    if (guest.entered) return "welcome, seated";
    if (guest.lastRefusal)
      return fmt::format("welcome, entry refused: {}", rooms::Describe(*guest.lastRefusal));
    return guest.isWelcomed ? "welcome" : "no answer";
  };
  fmt::print("forge: a hello as \"1\" with no token: {}; a second \"1\" joining its room: {}\n",
             outcome(forger), outcome(real));
}

void Ready() {
  fmt::print("ready\n");
  std::fflush(stdout);
}

// Runs the network for the attack's span, calling `step` as often as it can and keeping every connection
// from being dropped as silent.
void Attack(const std::function<void()>& step = [] {}) {
  const auto end = Clock::now() +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(attackSeconds));
  // Each connection pings once a second, as a client does, at its own moment of the second.
  auto nextPing = Clock::now();
  auto nextGuest = guests.begin();
  while (Clock::now() < end) {
    if (Clock::now() >= nextPing) {
      nextPing += 20ms;
      for (std::size_t count = 0; count < guests.size() / 50 + 1; ++count) {
        if (nextGuest == guests.end()) {
          nextGuest = guests.begin();
          PingMutes();
        }
        if (nextGuest != guests.end() && !nextGuest->IsGone()) nextGuest->Send(wire::Ping{1});
        if (nextGuest != guests.end()) ++nextGuest;
      }
    }
    if (io.stopped()) io.restart();
    io.poll();
    step();
    io.run_for(100us);
  }
}

void Probe() {
  Relay relay(10, "127.0.2");
  const Delays delays = relay.Measure(
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(attackSeconds)), [] {});
  fmt::print("probe: {} of {} calls, median {:.2f} ms, p99 {:.2f} ms, worst {:.1f} ms\n", delays.count,
             delays.sent, delays.median, delays.p99, delays.worst);
}

void WelcomeANewcomer() {
  const auto start = Clock::now();
  Guest& host = Connect("127.0.3.1", "guest-newcomer");
  RunUntil([&] { return host.isWelcomed || host.IsGone(); }, 10s);
  const bool welcomed = host.isWelcomed && !host.IsGone();
  bool answered = false;
  host.onNotice = [&](const wire::Notice& notice, std::size_t) {
    answered = answered || std::holds_alternative<wire::Pong>(notice);
  };
  host.Send(wire::Ping{7});
  RunUntil([&] { return answered || host.IsGone(); }, 10s);
  host.Send(wire::EnterRoom{
      .entry = wire::Entry::create, .name = "newcomer's", .lobby = lobbyName, .options = Listed(Bulk(64))});
  RunUntil([&] { return host.entered + host.refused > 0 || host.IsGone(); }, 10s);
  Guest& watcher = Connect("127.0.3.2", "guest-newcomer-watcher");
  watcher.Send(wire::JoinLobby{lobbyName});
  const bool listed = RunUntil([&] { return std::ranges::count(watcher.listNames, "newcomer's") > 0; }, 10s);
  const auto yesNo = [](bool yes) { return yes ? "yes" : "NO"; };
  fmt::print("newcomer: welcomed {}, answered {}, room {}, listed {} (of {} rooms), in {:.1f} s\n",
             yesNo(welcomed), yesNo(answered), yesNo(host.entered > 0), yesNo(listed), watcher.listRooms,
             std::chrono::duration<double>(Clock::now() - start).count());
}

// A connection that says its piece and never reads what it is sent.
struct Mute {
  tcp::socket socket{io};

  void Write(const wire::Request& request) {
    const rooms::Bytes body = wire::EncodeRequest(request);
    rooms::Bytes frame;
    for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    frame.insert(frame.end(), body.begin(), body.end());
    std::error_code ignored;
    asio::write(socket, asio::buffer(frame), ignored);
  }
};

std::list<Mute> mutes;

void PingMutes() {
  for (Mute& mute : mutes) mute.Write(wire::Ping{1});
}

Mute& ConnectMute(const std::string& from, const std::string& user) {
  Mute& mute = mutes.emplace_back();
  mute.socket.open(tcp::v4());
  mute.socket.set_option(asio::socket_base::reuse_address(true));
  mute.socket.set_option(asio::socket_base::receive_buffer_size(4096));
  mute.socket.bind({asio::ip::make_address(from), 0});
  std::error_code error;
  mute.socket.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)}, error);
  mute.Write(wire::Hello{.appId = "pool", .appVersion = "attack", .userId = user, .secret = "s-" + user});
  return mute;
}

void FanOut() {
  std::vector<Guest*> senders;
  std::vector<int> seated(addressCount, 0);
  for (int address = 0; address < addressCount; ++address) {
    const std::string from = fmt::format("127.0.4.{}", address + 1);
    const std::string room = fmt::format("fan {}", address);
    Guest& creator = Connect(from, fmt::format("guest-fan-{}-creator", address));
    creator.Send(wire::EnterRoom{.entry = wire::Entry::create, .name = room, .options = {.maxPlayers = 64}});
    RunUntil([&] { return creator.entered + creator.refused > 0 || creator.IsGone(); });
    // The sender comes second, so that it has a seat however few the room has.
    Guest& sender = Connect(from, fmt::format("guest-fan-{}-sender", address));
    sender.Send(wire::EnterRoom{.entry = wire::Entry::join, .name = room});
    int& count = seated[address];
    sender.onNotice = [&count](const wire::Notice& notice, std::size_t) {
      if (const auto* entered = std::get_if<wire::RoomEntered>(&notice)) count = std::ssize(entered->players);
      if (std::holds_alternative<wire::PlayerEntered>(notice)) ++count;
    };
    RunUntil([&] { return sender.entered + sender.refused > 0 || sender.IsGone(); });
    for (int member = 0; member < 62; ++member) {
      ConnectMute(from, fmt::format("guest-fan-{}-{}", address, member))
          .Write(wire::EnterRoom{.entry = wire::Entry::join, .name = room});
    }
    RunFor(300ms);
    senders.push_back(&sender);
  }
  const wire::RemoteCall chat{1, "Chat", rooms::ToValues(rooms::Bytes(1024 * 1024 - 64, 7))};
  const rooms::Bytes frame = wire::EncodeRequest(wire::SendCall{{}, rooms::Target::others, chat});
  int sent = 0;
  Ready();
  Attack([&] {
    for (Guest* sender : senders) {
      for (int burst = 0; burst < 4 && !sender->IsGone() && sender->link->Backlog() < 2 * frame.size();
           ++burst) {
        sender->link->Send(frame);
        ++sent;
      }
    }
  });
  fmt::print(
      "fanout: {} rooms seating {} players, {} calls of 1 MiB sent, {} senders still connected; server RSS {:.0f} MiB, peak {:.0f} MiB\n",
      addressCount, fmt::join(seated, "/"), sent,
      std::ranges::count_if(senders, [](Guest* each) { return !each->IsGone(); }), ResidentMiB(), PeakMiB());
}

void Flood() {
  Guest& sender = Connect("127.0.5.1", "guest-flooder");
  Guest& partner = Connect("127.0.5.1", "guest-flooder-partner");
  for (Guest* each : {&sender, &partner}) {
    each->Send(wire::EnterRoom{.entry = wire::Entry::joinOrCreate, .name = "flood"});
    RunUntil([&] { return each->entered + each->refused > 0 || each->IsGone(); });
  }
  std::size_t received = 0;
  partner.onNotice = [&](const wire::Notice& notice, std::size_t) {
    received += std::holds_alternative<wire::Relayed<wire::RemoteCall>>(notice);
  };
  const rooms::Bytes frame = wire::EncodeRequest(
      wire::SendCall{{}, rooms::Target::others, {1, "ReceiveRealtimeData", rooms::ToValues(123456, 1.f)}});
  std::size_t sent = 0;
  Ready();
  Attack([&] {
    for (int burst = 0; burst < 1000 && !sender.IsGone() && sender.link->Backlog() < 256 * 1024; ++burst) {
      sender.link->Send(frame);
      ++sent;
    }
  });
  fmt::print("flood: {:.0f} calls/s of {} bytes sent, {:.0f}/s relayed; the flooder {}\n",
             sent / attackSeconds, frame.size(), received / attackSeconds,
             sender.IsGone() ? "was dropped" : "is still connected");
}

void ChurnBusyLobby() {
  const rooms::Properties bulk = Bulk(60 * 1024);
  std::vector<Guest*> holders;
  for (int address = 0; address < 8; ++address) {
    for (int index = 0; index < 8; ++index) {
      Guest& holder =
          Connect(fmt::format("127.0.6.{}", address + 1), fmt::format("guest-busy-{}-{}", address, index));
      holder.Send(wire::EnterRoom{.entry = wire::Entry::create,
                                  .name = fmt::format("busy {} {}", address, index),
                                  .lobby = "busy",
                                  .options = Listed(bulk)});
      holders.push_back(&holder);
    }
  }
  RunUntil([&] {
    return std::ranges::all_of(
        holders, [](Guest* each) { return each->entered + each->refused > 0 || each->IsGone(); });
  });
  std::vector<Guest*> readers;
  for (int index = 0; index < 20; ++index) {
    Guest& reader = Connect("127.0.6.20", fmt::format("guest-reader-{}", index));
    reader.Send(wire::JoinLobby{"busy"});
    readers.push_back(&reader);
  }
  RunFor(500ms);
  Guest& churner = *holders.front();
  int changes = 0;
  auto next = Clock::now();
  const int listsBefore = readers.front()->lists;
  const std::uint64_t bytesBefore = readers.front()->listBytes;
  Ready();
  Attack([&] {
    if (Clock::now() < next) return;
    next += 10ms;
    churner.Send(
        wire::SetRoomProperties{{{"room", rooms::Bytes(60 * 1024, static_cast<std::uint8_t>(++changes))}}});
  });
  const Guest& reader = *readers.front();
  fmt::print(
      "lobby: {} changes; a reader got {:.1f} lists/s of {} rooms, {:.1f} MB/s; server RSS {:.0f} MiB, peak {:.0f} MiB\n",
      changes, (reader.lists - listsBefore) / attackSeconds, reader.listRooms,
      static_cast<double>(reader.listBytes - bytesBefore) / attackSeconds / 1e6, ResidentMiB(), PeakMiB());
}

void SendManyEvents() {
  Guest& sender = Connect("127.0.7.1", "guest-eventer");
  sender.Send(wire::EnterRoom{.entry = wire::Entry::create, .name = "events", .options = {.maxPlayers = 64}});
  RunUntil([&] { return sender.entered + sender.refused > 0 || sender.IsGone(); });
  std::size_t received = 0;
  int seated = 1;
  for (int index = 0; index < 63; ++index) {
    Guest& reader =
        Connect(fmt::format("127.0.7.{}", 2 + index / 32), fmt::format("guest-eventee-{}", index));
    reader.Send(wire::EnterRoom{.entry = wire::Entry::join, .name = "events"});
    reader.onNotice = [&](const wire::Notice& notice, std::size_t) {
      received += std::holds_alternative<wire::Relayed<wire::RawEvent>>(notice);
      seated += std::holds_alternative<wire::RoomEntered>(notice);
    };
  }
  RunFor(1s);
  const rooms::Bytes frame = wire::EncodeRequest(wire::SendEvent{std::nullopt, {1, rooms::Bytes(16, 1)}});
  const auto start = Clock::now();
  std::size_t sent = 0;
  Ready();
  Attack([&] {
    const auto due =
        static_cast<std::size_t>(std::chrono::duration<double>(Clock::now() - start).count() * 65000 / 63);
    for (; sent < due && !sender.IsGone(); ++sent) sender.link->Send(frame);
  });
  fmt::print("events: {} seated; {:.0f} events/s sent, {:.0f} received/s in all\n", seated,
             sent / attackSeconds, received / attackSeconds);
}

void FillConnections() {
  for (int address = 0; address < 32; ++address) {
    for (int index = 0; index < 63; ++index) {
      Connect(fmt::format("127.0.8.{}", address + 1), fmt::format("guest-filler-{}-{}", address, index));
    }
  }
  RunUntil(
      [] {
        return std::ranges::all_of(guests,
                                   [](const Guest& each) { return each.isWelcomed || each.IsGone(); });
      },
      30s);
  const auto welcomed =
      std::ranges::count_if(guests, [](const Guest& each) { return each.isWelcomed && !each.IsGone(); });
  Ready();
  Attack();
  fmt::print(
      "fill-connections: {} of 2016 welcomed; {} still connected at the end\n", welcomed,
      std::ranges::count_if(guests, [](const Guest& each) { return each.isWelcomed && !each.IsGone(); }));
}

// Rooms of `count` connections from each address, each connection creating `rooms` and leaving them empty,
// or staying in its last one when `stay`.
int HoldRoomsFrom(const std::vector<std::string>& addresses, int connections, int rooms,
                  const rooms::RoomOptions& options, bool stay) {
  int created = 0;
  int index = 0;
  for (const std::string& from : addresses) {
    std::vector<Guest*> holders;
    const int first = index;
    for (int connection = 0; connection < connections; ++connection) {
      holders.push_back(&Connect(from, fmt::format("guest-holder-{:04}", index++)));
    }
    for (int room = 0; room < rooms; ++room) {
      for (int holder = 0; holder < connections; ++holder) {
        holders[holder]->Send(wire::EnterRoom{.entry = wire::Entry::create,
                                              .name = fmt::format("held {:04} {}", first + holder, room),
                                              .lobby = lobbyName,
                                              .options = options});
        if (!stay || room + 1 < rooms) holders[holder]->Send(wire::LeaveRoom());
      }
      RunUntil([&] {
        return std::ranges::all_of(
            holders, [&](Guest* each) { return each->entered + each->refused > room || each->IsGone(); });
      });
    }
    for (Guest* holder : holders) created += holder->entered;
  }
  return created;
}

void FillList() {
  std::vector<std::string> addresses;
  for (int address = 0; address < 64; ++address) addresses.push_back(fmt::format("127.0.9.{}", address + 1));
  // Sized so that the 64 entries leave less of the list's 4 MiB than any other room's entry takes.
  const auto entrySize = [](std::size_t size) {
    return wire::PackedSize(rooms::ToValue(rooms::RoomInfo{.name = "held 0000 0",
                                                           .playerCount = 1,
                                                           .maxPlayers = 2,
                                                           .masterNumber = 1,
                                                           .properties = Bulk(size)}));
  };
  std::size_t size = 64 * 1024;
  while (entrySize(size) > 64 * 1024 - 1) --size;
  const int created = HoldRoomsFrom(addresses, 1, 1, Listed(Bulk(size)), true);
  Guest& watcher = Connect("127.0.9.100", "guest-fill-watcher");
  watcher.Send(wire::JoinLobby{lobbyName});
  RunUntil([&] { return watcher.lists > 0; });
  Ready();
  Attack();
  fmt::print(
      "fill-list: {} rooms of just under 64 KiB; the list shows {} rooms; server RSS {:.0f} MiB, peak {:.0f} MiB\n",
      created, watcher.listRooms, ResidentMiB(), PeakMiB());
}

void FillProperties() {
  std::vector<std::string> addresses;
  for (int address = 0; address < 37; ++address) addresses.push_back(fmt::format("127.0.10.{}", address + 1));
  const int created = HoldRoomsFrom(addresses, 4, 8, Listed(Bulk(250 * 1024)), false);
  // Then rooms of ever smaller properties from further addresses, until not even the smallest fits.
  int toppedUp = 0;
  std::size_t size = 128 * 1024;
  for (int address = 0; size > 0 && address < 64; ++address) {
    Guest& holder =
        Connect(fmt::format("127.0.10.{}", 100 + address), fmt::format("guest-topper-{}", address));
    for (int room = 0; size > 0 && room < 8 && !holder.IsGone(); ++room) {
      const int refused = holder.refused;
      holder.Send(wire::EnterRoom{.entry = wire::Entry::create,
                                  .name = fmt::format("topped {} {}", address, room),
                                  .lobby = lobbyName,
                                  .options = Listed(Bulk(size))});
      holder.Send(wire::LeaveRoom());
      RunUntil([&] { return holder.entered + holder.refused > room || holder.IsGone(); });
      if (holder.refused > refused) size /= 2;
    }
    toppedUp += holder.entered;
  }
  Ready();
  Attack();
  fmt::print(
      "fill-properties: {} empty rooms of 250 KiB and {} smaller; server RSS {:.0f} MiB, peak {:.0f} MiB\n",
      created, toppedUp, ResidentMiB(), PeakMiB());
}

void FillRooms() {
  std::vector<std::string> addresses;
  for (int address = 0; address < 313; ++address) {
    addresses.push_back(fmt::format("127.0.{}.{}", 11 + address / 200, 1 + address % 200));
  }
  const int created = HoldRoomsFrom(addresses, 4, 8, {.emptyRoomTtlMs = 300000}, false);
  Ready();
  Attack();
  fmt::print("fill-rooms: {} empty rooms; server RSS {:.0f} MiB, peak {:.0f} MiB\n", created, ResidentMiB(),
             PeakMiB());
}

void AllowManySockets() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string attack;
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (args[index] == "--port" && index + 1 < args.size()) {
      port = std::stoi(args[++index]);
    } else if (args[index] == "--pid" && index + 1 < args.size()) {
      serverPid = std::stoi(args[++index]);
    } else if (args[index] == "--seconds" && index + 1 < args.size()) {
      attackSeconds = std::stod(args[++index]);
    } else if (args[index] == "--addresses" && index + 1 < args.size()) {
      addressCount = std::stoi(args[++index]);
    } else if (args[index] == "--lobby" && index + 1 < args.size()) {
      lobbyName = args[++index];
    } else {
      attack = args[index];
    }
  }
  const std::vector<std::pair<std::string, void (*)()>> attacks = {
      {"rooms", CreateManyRooms},
      {"rooms-many", CreateRoomsFromEveryConnection},
      {"idle", HoldIdleConnections},
      {"list", HideTheLobby},
      {"churn", [] { ChurnTheList(3, 230 * 1024); }},
      {"churn-listed", [] { ChurnTheList(8, 60 * 1024); }},
      {"forge", ForgeAUserId},
      {"probe", Probe},
      {"newcomer", WelcomeANewcomer},
      {"fanout", FanOut},
      {"flood", Flood},
      {"lobby", ChurnBusyLobby},
      {"events", SendManyEvents},
      {"fill-connections", FillConnections},
      {"fill-list", FillList},
      {"fill-properties", FillProperties},
      {"fill-rooms", FillRooms}};
  const auto chosen = std::ranges::find(attacks, attack, &std::pair<std::string, void (*)()>::first);
  if (port == 0 || chosen == attacks.end()) {
    fmt::print(stderr,
               "usage: room-attack ATTACK --port ROOMS_PORT [--pid SERVER_PID] [--seconds S] [--addresses N] "
               "[--lobby NAME]; see the tool's opening comment for the attacks\n");
    return 2;
  }
  AllowManySockets();
  chosen->second();
  return 0;
}
