/*
 * Sends the operations that need no flow of their own: rewards, gifts, statistics, investments,
 * events, friends and leaderboards. Each method lists its pairs and posts them once through
 * `Send`, or passes a ready list to `SendShared`. Some pairs of methods share a request type, and
 * then the presence of one value tells them apart, so adding or dropping a pair can change what is
 * asked.
 */
#include "config/mode.h"
#include "platform/core/json.h"
#include "services/social_request.h"

namespace lumen::Velora {

using namespace request;

RoutineHandle Social::Collect_Reward(const std::vector<std::int64_t>& credited, Callback onComplete,
                                     Callback onError) {
  // The ids travel as one JSON text: 4 and 9 become [4,9]. An empty list becomes [], which
  // confirms nothing and only asks for what is due.
  return Send(RequestType::collectReward,
              {SessionToken(), ClientId(), ProductId(), {"credited", CompactJson(Json(credited))}},
              onComplete, onError);
}

// Shares the `gift` type with `ValidateGiftToken`; the "invited" pair is what marks the token as
// an invitation.
void Social::ValidateInviteToken(const Text& giftToken, Callback onComplete, Callback onError) {
  Send(RequestType::gift, {ProductId(), DeviceId(), {"gift_id", giftToken}, {"invited", "true"}, ClientId()},
       onComplete, onError);
}

void Social::ValidateGiftToken(const Text& giftToken, Callback onComplete, Callback onError) {
  Send(RequestType::gift, {{"gift_id", giftToken}, ProductId(), DeviceId(), ClientId()}, onComplete, onError);
}

void Social::GetMessages(Callback onComplete, Callback onError) {
  Send(RequestType::getMessages, {ProductId(), ClientId(), SessionToken()}, onComplete, onError);
}

// Differs from `GetStatisticsData` only by the "value" pair. Neither sends a client id or token,
// so the pairs name a product and a key but no player.
void Social::SetStatisticsData(const Text& key, const Text& value, Callback onComplete, Callback onError) {
  Send(RequestType::statistics, {ProductId(), {"key", key}, {"value", value}}, onComplete, onError);
}

void Social::GetStatisticsData(const Text& key, Callback onComplete, Callback onError) {
  Send(RequestType::statistics, {ProductId(), {"key", key}}, onComplete, onError);
}

void Social::Investment(const Text& _type, const Text& _depositType, Callback onComplete, Callback onError,
                        int _deposit, int _withdraw) {
  Pairs pairs{ProductId(), SessionToken(), ClientId(), {"type", _type}, {"deposit_type", _depositType}};
  // A deposit of 50 with a withdrawal of 20 sends only the 50. Zero means not given, so with both
  // at 0 neither pair is sent; a negative amount counts as given.
  if (_deposit != 0) {
    pairs.push_back({"deposit", _deposit});
  } else if (_withdraw != 0) {
    pairs.push_back({"withdraw", _withdraw});
  }
  Send(RequestType::investment, std::move(pairs), onComplete, onError);
}

void Social::GetOffers(Callback onComplete, Callback onError) {
  Send(RequestType::getOffers, {SessionToken(), ProductId(), ClientId()}, onComplete, onError);
}

void Social::UpdateClientHistory(const Text& type, const Text& data, Callback onComplete, Callback onError) {
  Send(RequestType::updateHistory, {ProductId(), ClientId(), SessionToken(), {"type", type}, {"data", data}},
       onComplete, onError);
}

void Social::GetCueTexture(const Text& name, const Text& link, Callback onComplete, Callback onError) {
  Send(RequestType::getCueTexture, {SessionToken(), ProductId(), ClientId(), {"name", name}, {"link", link}},
       onComplete, onError);
}

// The mode goes out whole as JSON text, with its name repeated as a pair of its own.
void Social::VarifyMatchSession(const Mode& mode, Callback onComplete, Callback onError) {
  Send(RequestType::varifyMatch,
       {SessionToken(), ProductId(), {"mode", IndentedJson(mode.ToJson())}, {"mode_name", mode.name}},
       onComplete, onError);
}

// The reporter's client id goes under "report_by" instead of the usual "client_id". With both
// callbacks empty the caller learns nothing of the outcome, but a failure still passes
// `HandleError`.
void Social::Report(const Text& id, const Text& reason) {
  Send(RequestType::report,
       {SessionToken(), {"report_by", ClientID()}, ProductId(), {"report_id", id}, {"reason", reason}}, {},
       {});
}

void Social::GetEvents(Callback onComplete, Callback onError) {
  Send(RequestType::getEvents, {ProductId(), SessionToken()}, onComplete, onError);
}

void Social::JoinEvent(const Text& event_id, Callback onComplete, Callback onError) {
  Send(RequestType::joinEvent, {{"event_id", event_id}}, onComplete, onError);
}

// The backend answers a join with the event's data.
void Social::GetEventData(const Text& event_id, Callback onComplete, Callback onError) {
  JoinEvent(event_id, onComplete, onError);
}

// This and the next two add no session values: the caller's list is the whole request.
void Social::GetFriends(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::getFriends, data, onComplete, onError);
}

void Social::SetFriend(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::setFriend, data, onComplete, onError);
}

void Social::Remote(Callback onComplete, Callback onError, const SharedPairs& data) {
  SendShared(RequestType::remote, data, onComplete, onError);
}

// The score is part of the request for the board, so a caller must have it at hand even just to
// show the list.
void Social::Leaderboard(const Text& name, const Text& type, std::int64_t score, Callback onComplete,
                         Callback onError) {
  Send(
      RequestType::getLeaderboard,
      {{"name", name}, {"type", type}, SessionToken(), ProductId(), ClientId(), DeviceId(), {"score", score}},
      onComplete, onError);
}

// Unlike `Leaderboard`, this names a club, and `updateGroup` goes along as a flag beside the
// score.
void Social::LeaderboardClub(const Text& name, const Text& type, const Text& club_id, bool updateGroup,
                             std::int64_t score, Callback onComplete, Callback onError) {
  Send(RequestType::getGroupLeaderboard,
       {{"name", name},
        {"type", type},
        SessionToken(),
        ProductId(),
        {"group_id", club_id},
        DeviceId(),
        {"update_group", updateGroup},
        {"score", score},
        ClientId()},
       onComplete, onError);
}

}  // namespace lumen::Velora
