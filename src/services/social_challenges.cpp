/*
 * Sends the operations of the challenge hall, which share one request type and are told apart by
 * their "action" value. Each method lists only its own pairs and leaves the session values to
 * `SendToHall`.
 */
#include "services/social_request.h"

namespace lumen::Velora {

using namespace request;

namespace {

// Takes the list by value, so it can grow here without touching the caller's. `ChallengeRemove`,
// for example, gives one pair and four go out: token, product id, client id and action. The handle
// from `Send` is dropped, so these requests cannot be stopped through it.
void SendToHall(Pairs pairs, RespondCallback onComplete, RespondCallback onError) {
  pairs.insert(pairs.begin(), {SessionToken(), ProductId(), ClientId()});
  Send(RequestType::challenge, std::move(pairs), std::move(onComplete), std::move(onError));
}

}  // namespace

void Social::ChallengeRequest(const Text& target_id, const Text& data, Callback onComplete,
                              Callback onError) {
  SendToHall({{"action", "request"}, {"target_id", target_id}, {"data", data}}, onComplete, onError);
}

void Social::ChallengeRequestResend(const Text& target_id, const Text& data, Callback onComplete,
                                    Callback onError) {
  SendToHall({{"action", "request_resend"}, {"target_id", target_id}, {"data", data}}, onComplete, onError);
}

void Social::ChallengeRegister(const Text& data, const Text& fcmToken, Callback onComplete,
                               Callback onError) {
  SendToHall({{"data", data}, {"action", "register"}, {"fcm_token", fcmToken}}, onComplete, onError);
}

void Social::ChallengeRemove(Callback onComplete, Callback onError) {
  SendToHall({{"action", "remove"}}, onComplete, onError);
}

// Both numbers go out as given; no range is checked here.
void Social::ChallengeGetOrders(int from, int count, Callback onComplete, Callback onError) {
  SendToHall({{"from", from}, {"count", count}, {"action", "get_orders"}}, onComplete, onError);
}

void Social::ChallengeSearch(const Text& target_id, Callback onComplete, Callback onError) {
  SendToHall({{"target_id", target_id}, {"action", "search"}}, onComplete, onError);
}

void Social::ChallengeGetRequests(int from, int count, Callback onComplete, Callback onError) {
  SendToHall({{"from", from}, {"count", count}, {"action", "get_requests"}}, onComplete, onError);
}

}  // namespace lumen::Velora
