#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/record.h"
#include "platform/rooms/client.h"
#include "platform/rooms/listener.h"
#include "server/local_services.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace lumen::test {
namespace {

// The real services: a room-service hello is checked against the accounts that the backend keeps.
class RoomHello : public testing::Test, private rooms::Listener {
 protected:
  struct Account {
    std::string id;
    std::string token;
  };

  // Registers over the backend's own wire format.
  Account Register() const {
    Account account{.token = Send("register", {{"fcm_token", ""}})["token"]};
    const Json login = ParseJson(Send("login", {{"token", account.token}}).at("data").get<std::string>());
    account.id = login["profile"]["client_id"];
    return account;
  }

  // The backend's reply record.
  Json Send(const std::string& link, const Json& body) const {
    const std::string key = Assets::ReadSettings("ServicesSetting")["cryptKey"];
    const auto response = httplib::Client("127.0.0.1", services.Port())
                              .Put("/" + link + "/pool/1.2.0/guest", AesEncrypt(CompactJson(body), key),
                                   "application/octet-stream");
    return ParseJson(AesDecrypt(response->body, key).c_str());
  }

  // As the one who runs the services does it.
  void Ban(const std::vector<std::string>& ids) const {
    std::ofstream(folder.Path() / "settings.json") << Json{{"bannedPlayers", ids}};
  }

  // A client of the room service, and what it has heard.
  struct Member : rooms::Listener {
    Member() { client.AddListener(*this); }
    void OnConnectedToMaster() override { isWelcome = true; }
    void OnDisconnected(rooms::DisconnectCause heard) override { cause = heard; }
    void OnPlayerLeftRoom(const rooms::PlayerPtr& player) override { left.push_back(*player); }

    rooms::Client client{[] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }};
    bool isWelcome = false;
    std::optional<rooms::DisconnectCause> cause;
    std::vector<rooms::Player> left;
  };

  void Connect(Member& member, const Account& account) {
    member.client.userId = account.id;
    member.client.token = account.token;
    member.client.secret = "secret of " + account.id;
    member.client.ConnectToMaster({"127.0.0.1", services.Rooms().Port()}, "pool");
  }

  // Moves the members on until the condition holds, or for 20 s.
  bool Await(std::initializer_list<Member*> members, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      for (Member* member : members) {
        member->client.Flush();
        member->client.Dispatch();
      }
    }
    return condition();
  }

  // What the service answers a client with this user id and token.
  rooms::DisconnectCause Greet(const std::string& userId, const std::string& token) {
    Member member;
    Connect(member, {.id = userId, .token = token});
    Await({&member}, [&] { return member.isWelcome || member.cause; });
    return member.cause.value_or(rooms::DisconnectCause::none);
  }

  LogWatch log;
  TempFolder folder;
  server::LocalServices services{{.dataFolder = folder.Path()}};
};

TEST_F(RoomHello, OnlyTheAccountsOwnTokenProvesItsId) {
  const Account ann = Register();
  const Account bob = Register();
  using enum rooms::DisconnectCause;
  EXPECT_EQ(Greet(ann.id, ann.token), none);
  EXPECT_EQ(Greet(ann.id, bob.token), invalidAuthentication);
  EXPECT_EQ(Greet(ann.id, ""), invalidAuthentication);
  EXPECT_EQ(Greet(ann.id, ann.token + "0"), invalidAuthentication);
  EXPECT_EQ(Greet("", ""), none);
}

// One list shuts a player out of both services: the backend refuses the account's requests, and the room
// service its hello, even with the account's own token.
TEST_F(RoomHello, TheBackendsBannedPlayersAreRefusedTheirHello) {
  const Account ann = Register();
  const Account bob = Register();
  Ban({ann.id});
  EXPECT_EQ(Send("login", {{"token", ann.token}})["data"],
            CompactJson({{"banned", true}, {"client_id", ann.id}}));
  using enum rooms::DisconnectCause;
  EXPECT_EQ(Greet(ann.id, ann.token), customAuthenticationFailed);
  EXPECT_EQ(Greet(bob.id, bob.token), none);

  Ban({});
  EXPECT_EQ(Greet(ann.id, ann.token), none);
}

// A ban reaches a player who is connected already: it loses the connection, and its seat at once, since it
// could never come back to take it. Its opponent is left alone in the room.
TEST_F(RoomHello, APlayerBannedWhileConnectedLosesTheServiceAndItsSeat) {
  const Account ann = Register();
  const Account bob = Register();
  Member host, guest;
  Connect(host, ann);
  Connect(guest, bob);
  ASSERT_TRUE(Await({&host, &guest}, [&] { return host.isWelcome && guest.isWelcome; }));
  const rooms::RoomOptions options{.maxPlayers = 2, .playerTtlMs = 30000, .emptyRoomTtlMs = 30000};
  ASSERT_TRUE(host.client.CreateRoom("table", options, "lobby"));
  ASSERT_TRUE(Await({&host}, [&] { return host.client.InRoom(); }));
  ASSERT_TRUE(guest.client.JoinRoom("table"));
  ASSERT_TRUE(
      Await({&host, &guest}, [&] { return guest.client.InRoom() && host.client.Players().size() == 2; }));

  Ban({bob.id});
  EXPECT_TRUE(Await({&host, &guest}, [&] { return guest.cause && host.client.Players().size() == 1; }));
  EXPECT_EQ(guest.cause, rooms::DisconnectCause::customAuthenticationFailed);
  ASSERT_EQ(host.left.size(), 1u);
  EXPECT_FALSE(host.left[0].isInactive) << "the seat is not kept";
  EXPECT_TRUE(host.client.IsConnectedAndReady()) << "the other player stays";
  EXPECT_EQ(Greet(bob.id, bob.token), rooms::DisconnectCause::customAuthenticationFailed);
}

}  // namespace
}  // namespace lumen::test
