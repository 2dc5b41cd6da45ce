#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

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
    const std::string key = Assets::ReadSettings("ServicesSetting")["cryptKey"];
    const auto send = [&](const std::string& link, const Json& body) {
      const auto response = httplib::Client("127.0.0.1", services.Port())
                                .Put("/" + link + "/pool/1.2.0/guest", AesEncrypt(CompactJson(body), key),
                                     "application/octet-stream");
      return ParseJson(AesDecrypt(response->body, key).c_str());
    };
    Account account{.token = send("register", {{"fcm_token", ""}})["token"]};
    const Json login = ParseJson(send("login", {{"token", account.token}}).at("data").get<std::string>());
    account.id = login["profile"]["client_id"];
    return account;
  }

  // What the service answers a client with this user id and token.
  rooms::DisconnectCause Greet(const std::string& userId, const std::string& token) {
    rooms::Client client([] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    client.AddListener(*this);
    client.userId = userId;
    client.token = token;
    client.secret = "secret";
    cause_.reset();
    isWelcome_ = false;
    client.ConnectToMaster({"127.0.0.1", services.Rooms().Port()}, "pool");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!isWelcome_ && !cause_ && std::chrono::steady_clock::now() < deadline) {
      client.Flush();
      client.Dispatch();
    }
    client.RemoveListener(*this);
    return cause_.value_or(rooms::DisconnectCause::none);
  }

  LogWatch log;
  TempFolder folder;
  server::LocalServices services{{.dataFolder = folder.Path()}};

 private:
  void OnConnectedToMaster() override { isWelcome_ = true; }
  void OnDisconnected(rooms::DisconnectCause cause) override { cause_ = cause; }

  bool isWelcome_ = false;
  std::optional<rooms::DisconnectCause> cause_;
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

}  // namespace
}  // namespace lumen::test
