// Attacks a running room service from loopback, speaking its wire format, and prints what each one did.
// Every attack is bounded in connections and in time. The service's resident memory is read from /proc.
//
//   room-attack ATTACK --port ROOMS_PORT [--pid SERVER_PID]
//
// rooms   one connection creates and leaves rooms of 250 KiB properties for up to 10 s
// rooms-many  64 connections from one address do the same, one after another
// idle    2,000 idle connections from 127.0.0.1, then one player from 127.0.0.2
// list    16 connections hold rooms of 256 KiB, little of it listed; 20 small rooms follow; a member counts
// the list churn   50 rooms of two relay calls; then a member of a big listed room changes it every 10 ms
// churn-listed  the same with eight rooms of 60 KiB, which the list still shows in full
// forge   a hello in the name of account "1" without its token, and a second one after it

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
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
asio::io_context io;

double ResidentMiB() {
  if (serverPid == 0) return 0;
  std::ifstream status(fmt::format("/proc/{}/status", serverPid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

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

// Keeps every connection from being dropped as silent.
void PingAll() {
  for (Guest& guest : guests) {
    if (!guest.IsGone()) guest.Send(wire::Ping{1});
  }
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

// Rooms of two on addresses of their own; each member sends ten calls a second. Answers delays in ms.
class Relay {
 public:
  explicit Relay(int rooms) {
    for (int index = 0; index < 2 * rooms; ++index) {
      Guest& player =
          Connect(fmt::format("127.0.1.{}", 1 + index / 32), fmt::format("guest-relay-{}", index));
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
    return delays_.empty() ? 0 : delays_[delays_.size() * 99 / 100];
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
      {"forge", ForgeAUserId}};
  const auto chosen = std::ranges::find(attacks, attack, &std::pair<std::string, void (*)()>::first);
  if (port == 0 || chosen == attacks.end()) {
    fmt::print(
        stderr,
        "usage: room-attack rooms|rooms-many|idle|list|churn|churn-listed|forge --port ROOMS_PORT [--pid SERVER_PID]\n");
    return 2;
  }
  AllowManySockets();
  chosen->second();
  return 0;
}
