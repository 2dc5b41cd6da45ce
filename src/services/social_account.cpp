/*
 * Builds the account, profile and server requests as lists of named values and hands them to
 * `Send` or `SendShared`, which post them. The overloads that take `SharedPairs` pass the caller's
 * list on with nothing added; the others read the session values at the moment of the call.
 * Replies go to the caller as they come, except in `GetProfile` and `GetServerTime`, which turn
 * them into a value first.
 */
#include "platform/core/record.h"
#include "platform/host/application.h"
#include "profile/profile.h"
#include "services/social_request.h"
#include "session/secure_store.h"

namespace lumen::Velora {

using namespace request;

void Social::Register(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::register_, data, onComplete, onError);
}

void Social::Register(Callback onComplete, Callback onError) {
  // On a first start the client id is empty text. That is not an absent value, so it does not fail
  // the request with "403".
  Send(RequestType::register_,
       {ClientId(),
        ProductId(),
        {"google_id", GoogleID()},
        {"version", Application::Version()},
        DeviceId(),
        {"fcm_token", SecureStore::Text("fcm_token")},
        {"market", Market()}},
       onComplete, onError);
}

void Social::Login(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::login, data, onComplete, onError);
}

// The token is the caller's argument; it is sent but not stored here.
void Social::Login(const Text& token, Callback onComplete, Callback onError) {
  Send(RequestType::login, {{"token", token}, ProductId(), ClientId(), DeviceId()}, onComplete, onError);
}

void Social::GetProfile(const Text& id, std::function<void(const std::shared_ptr<Profile>&)> onComplete,
                        Callback onError) {
  // `value` throws on a reply without data, so `onComplete` is not called then. It is called
  // without a test and must not be empty.
  const auto read = [onComplete](const Respond& respond) {
    onComplete(Profile::FromJson(respond.data.value()));
  };
  Send(RequestType::getUserProfile, {ProductId(), {"client_id", id}, SessionToken()}, read, onError);
}

void Social::GetMyProfile(Callback onComplete, Callback onError) {
  Send(RequestType::getMyProfile, {ProductId(), ClientId(), SessionToken()}, onComplete, onError);
}

void Social::UpdateFCMToken(const Text& fcm_token, Callback onComplete, Callback onError) {
  Send(RequestType::fcm_token, {ProductId(), ClientId(), SessionToken(), {"fcm_token", fcm_token}},
       onComplete, onError);
}

void Social::Notification_To(const Text& target_id, const Text& title, const Text& body, const Text& data,
                             Callback onComplete, Callback onError) {
  Send(RequestType::notification_to,
       {ProductId(),
        ClientId(),
        SessionToken(),
        {"target_id", target_id},
        {"title", title},
        {"body", body},
        {"data", data}},
       onComplete, onError);
}

void Social::GetServerTime(std::function<void(std::int64_t)> onComplete, Callback onError) {
  // A time that reads as an empty optional makes `value` throw, so the caller never gets a
  // substitute such as 0.
  const auto read = [onComplete](const Respond& respond) {
    onComplete(ReadMember<std::optional<std::int64_t>>(respond.ParseData(), "server_time").value());
  };
  Send(RequestType::serverTime, {ProductId()}, read, onError);
}

void Social::GetAppConfig(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::getConfig, data, onComplete, onError);
}

void Social::GetOnlineServersInfo(Callback onComplete, Callback onError) {
  Send(RequestType::get_servers_info, {SessionToken(), ProductId(), ClientId()}, onComplete, onError);
}

}  // namespace lumen::Velora
