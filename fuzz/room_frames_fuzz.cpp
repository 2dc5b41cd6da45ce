// Three clients of one room service send whatever they like. An input is a run of [sender, length, frame].

#include <asio/io_context.hpp>

#include "platform/rooms/wire/link.h"
#include "server/rooms/room_service.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

namespace wire = rooms::wire;

constexpr int kClients = 3;
constexpr double kSecondsPerFrame = 0.4;

std::string From(char sender, const wire::Request& request) {
  const rooms::Bytes frame = wire::EncodeRequest(request);
  // One byte holds the length, so a seed's frame must not exceed 255 bytes.
  return std::string{sender, static_cast<char>(frame.size())} + std::string(frame.begin(), frame.end());
}

// The first proves its account with a token, the others are guests.
std::string Hello(char sender) {
  // Sender 0 claims the user that UserOfToken gives for its token; senders 1 and 2 put their
  // number behind the guest prefix and send an empty token.
  const std::string user = sender == 0 ? "7" : std::string(wire::kGuestPrefix) + std::to_string(sender);
  return From(
      sender,
      wire::Hello{
          .userId = user, .secret = "s", .wantsStatistics = true, .token = sender == 0 ? "token of 7" : ""});
}

std::optional<std::string> UserOfToken(const std::string& token) {
  if (token == "token of 7") return "7";
  return std::nullopt;
}

// Its link has no socket, so replies are encoded and then lost.
server::Peer& Connected(server::RoomService& service, asio::io_context& io, int port) {
  // The port stands for the sender. When no listed peer has it, a new one is admitted, so a sender
  // whom the service has dropped comes back as a fresh connection.
  for (const server::Peer& peer : service.Peers()) {
    if (peer.clientPort == port) return const_cast<server::Peer&>(peer);
  }
  server::Peer& peer = service.Admit("127.0.0.1", port);
  peer.link = wire::Link::Open(asio::ip::tcp::socket(io), wire::kRequestLimits.bytes, {});
  return peer;
}

}  // namespace

std::vector<std::string> Seeds() {
  const rooms::Properties properties{{"key", Vector3{1, 2, 3}}};
  wire::EnterRoom enter{.entry = wire::Entry::joinOrCreate, .name = "room", .lobby = "lobby"};
  enter.options = {.playerTtlMs = 2000, .properties = properties, .listedProperties = {"key"}};
  // All three say hello first, then one waits in the lobby while the other two enter the same
  // room. Each seed starts from this state.
  const std::string seated =
      Hello(0) + Hello(1) + Hello(2) + From(2, wire::JoinLobby{"lobby"}) + From(0, enter) + From(1, enter);
  const std::vector<wire::Request> requests = {
      wire::Ping{1},
      wire::LeaveLobby{},
      wire::LeaveRoom{},
      wire::CloseRoom{},
      wire::SetRoomProperties{properties},
      wire::SetPlayerProperties{properties},
      wire::SendCall{.receiver = 2, .call = {1, "Call", {1, 2.5f, "text"}}},
      wire::SendEvent{.receivers = std::vector{1, 2}, .event = {1, {2, 3}}},
      wire::StreamUpdate{1, {true}},
      wire::RequestOwnership{1},
      wire::TransferOwnership{1, 2},
  };
  // The frames in `seated` are encoded already, so this changes only the entry sent in the first
  // seed, after a blank hello and a proper one from the same client.
  enter.entry = wire::Entry::rejoin;
  std::vector<std::string> seeds = {seated + From(0, wire::Hello{}) + Hello(0) + From(0, enter)};
  for (const wire::Request& request : requests) seeds.push_back(seated + From(0, request));
  return seeds;
}

void Feed(std::string_view input) {
  // Shared by all inputs, unlike the service and its clock, so each run has to leave no handlers
  // behind in it.
  static asio::io_context io;
  // The service reads this variable through the lambda, so time passes only by the step after each
  // frame. The 2000 ms that the seeds give as playerTtlMs take five frames of 0.4 s.
  double now = 0;
  server::RoomService service([&now] { return now; }, UserOfToken);
  service.maxClients = kClients;
  // Every client connects from the same address, so a lower limit here would keep some of them
  // out.
  service.maxClientsPerAddress = kClients;
  while (input.size() >= 2) {
    const int sender = static_cast<std::uint8_t>(input[0]) % kClients;
    const std::string_view text = input.substr(2, static_cast<std::uint8_t>(input[1]));
    input.remove_prefix(2 + text.size());

    const rooms::Bytes frame(text.begin(), text.end());
    // The same bytes are tried as a notice as well, and the result is dropped.
    wire::DecodeNotice(frame);
    service.Receive(Connected(service, io, 1 + sender), frame);
    now += kSecondsPerFrame;
    service.Tick();
  }
  for (const server::Peer& peer : service.Peers()) peer.link->Close();
  // A context that has run out of work counts as stopped, and poll would then return without
  // running anything. After the restart it runs the handlers that closing the links made ready,
  // while the service still exists.
  io.restart();
  io.poll();
}

}  // namespace lumen::fuzz
