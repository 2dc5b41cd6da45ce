#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/client.h"
#include "server/rooms/room_server.h"

namespace lumen::test {

// A room client that writes down what it hears.
class RoomGuest : public rooms::Client, private rooms::Listener {
 public:
  explicit RoomGuest(std::function<double()> clock) : Client(std::move(clock)) { AddListener(*this); }

  // What was heard since the last call, as in "created, joined".
  std::string Heard() { return std::exchange(heard_, {}); }

  std::vector<rooms::RoomInfo> roomList;
  // The names that its lobby lists, as heard while alone in a room of it.
  std::vector<std::string> listedWhileAlone;
  std::vector<rooms::LobbyInfo> statistics;
  std::vector<rooms::RoomEvent> events;

 private:
  using PlayerPtr = rooms::PlayerPtr;

  void Note(const std::string& what) { heard_ += (heard_.empty() ? "" : ", ") + what; }
  void Note(const std::string& what, int number) { Note(what + " " + std::to_string(number)); }

  void OnConnected() override { Note("connected"); }
  void OnConnectedToMaster() override { Note("on master"); }
  void OnDisconnected(rooms::DisconnectCause cause) override {
    Note("disconnected", static_cast<int>(cause));
  }
  void OnJoinedLobby() override { Note("in lobby"); }
  void OnLeftLobby() override { Note("left lobby"); }
  void OnLobbyStatisticsUpdate(const std::vector<rooms::LobbyInfo>& list) override { statistics = list; }
  void OnCreatedRoom() override { Note("created"); }
  void OnCreateRoomFailed(int code, const std::string&) override { Note("create failed", code); }
  void OnJoinedRoom() override { Note("joined"); }
  void OnJoinRoomFailed(int, const std::string& message) override { Note("join failed: " + message); }
  void OnLeftRoom() override { Note("left room"); }
  void OnPlayerEnteredRoom(const PlayerPtr& player) override { Note("entered", player->actorNumber); }
  void OnMasterSwitched(const PlayerPtr& player) override { Note("master", player->actorNumber); }
  void OnRoomPropertiesUpdate(const rooms::Properties& changes) override { Note(rooms::ToString(changes)); }
  void OnRoomEvent(const rooms::RoomEvent& event) override { events.push_back(event); }

  void OnRoomListUpdate(const std::vector<rooms::RoomInfo>& list) override {
    roomList = list;
    Note("list", static_cast<int>(list.size()));
  }
  void OnRoomListWhileAlone(const std::vector<rooms::RoomInfo>& list) override {
    listedWhileAlone.clear();
    for (const rooms::RoomInfo& info : list) listedWhileAlone.push_back(info.name);
  }
  void OnPlayerLeftRoom(const PlayerPtr& player) override {
    Note(CurrentRoom()->FindPlayer(player->actorNumber) ? "dropped" : "gone", player->actorNumber);
  }
  void OnPlayerPropertiesUpdate(const PlayerPtr& player, const rooms::Properties& changes) override {
    Note(rooms::ToString(changes) + " of", player->actorNumber);
  }
  void OnOwnershipRequest(rooms::View&, const PlayerPtr& requester) override {
    Note("ownership wanted by", requester->actorNumber);
  }

  std::string heard_;
};

// A real room server and its clients in one process, on loopback sockets and a simulated clock.
class RoomNetwork {
 public:
  static constexpr double kFrame = 1.0 / 8;

  rooms::Address Address() const { return {"127.0.0.1", server.Port()}; }

  // Not yet connected. Each user has an installation of its own, and a token of its account.
  RoomGuest& AddGuest(const std::string& user) {
    RoomGuest& guest = guests_.emplace_back([this] { return now; });
    guest.settings.server = Address();
    guest.userId = guest.nickname = user;
    guest.token = TokenOf(user);
    guest.secret = "secret of " + user;
    return guest;
  }

  static std::string TokenOf(const std::string& user) { return "token of " + user; }

  // Stands for the backend's accounts, where every user has the token `TokenOf` gives.
  static std::optional<std::string> UserOfToken(const std::string& token) {
    if (!token.starts_with(TokenOf(""))) return std::nullopt;
    return token.substr(TokenOf("").size());
  }

  RoomGuest& Connect(const std::string& user) {
    RoomGuest& guest = AddGuest(user);
    guest.Connect();
    Exchange();
    guest.Heard();
    return guest;
  }

  // Has the traffic of a client that somebody else drives settle with the rest.
  void Include(rooms::Client& client) { included_.push_back(&client); }

  // Moves bytes until none is under way.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<rooms::Client*> clients = included_;
    for (RoomGuest& guest : guests_) clients.push_back(&guest);
    for (;;) {
      std::vector<rooms::Traffic> traffic;
      for (rooms::Client* client : clients) {
        client->Poll();
        traffic.push_back(client->CurrentTraffic());
      }
      server.Pump();
      if (server.HasSettledWith(traffic)) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the room traffic never settled";
      std::this_thread::yield();
    }
  }

  // The guests send what they have queued and hear the answers; no time passes.
  void Exchange() {
    for (RoomGuest& guest : guests_) guest.Flush();
    Settle();
    for (RoomGuest& guest : guests_) guest.Dispatch();
  }

  void Pass(double seconds) {
    for (const double end = now + seconds; now < end;) {
      now += kFrame;
      Exchange();
    }
  }

  double now = 0;
  server::RoomServer server{{.clock = [this] { return now; }, .userOfToken = UserOfToken}};

 private:
  std::list<RoomGuest> guests_;
  std::vector<rooms::Client*> included_;
};

}  // namespace lumen::test
