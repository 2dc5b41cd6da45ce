/*
 * Answers the actions of the challenge hall from two tables, challenges for what players post and
 * challenge_requests for what they send to one another. Records go in through CompleteChallenge,
 * which rebuilds them from known members, and come out through Listing, which lays the owner's
 * present card over the stored JSON. RunChallengeAction names the handler for each action, and a
 * handler that cannot answer throws a Refusal.
 */
#include "server/backend/challenges.h"

#include <algorithm>

#include "server/backend/accounts.h"
#include "server/backend/limits.h"
#include "server/backend/pushes.h"

namespace lumen::server {
namespace {

constexpr int64_t kLargestPage = 50;

// Every viewer reads the record strictly, so it is stored complete, and under its true owner.
Json CompleteChallenge(const Json& sent, const PlayerCard& owner) {
  // Without a "schedule" an empty object stands in, so that its members fall to the defaults
  // below.
  const Json* found = FindMember(sent, "schedule");
  const Json schedule = found ? *found : Json::object();
  Json challenge = {{"client_id", std::to_string(owner.id)},
                    {"schedule",
                     {{"active", ReadMemberOr<bool>(schedule, "active", false)},
                      {"offset", ReadMemberOr<double>(schedule, "offset", 0)},
                      {"availableFrom", ReadMemberOr<int>(schedule, "availableFrom", 0)},
                      {"availableTo", ReadMemberOr<int>(schedule, "availableTo", 0)}}},
                    {"bet", ReadMemberOr<int>(sent, "bet", 0)}};
  for (const char* key : {"mode", "rule", "room", "type"}) {
    challenge[key] = ReadMemberOr<std::string>(sent, key, "");
    RequireShort(key, challenge[key]);
  }
  return challenge;
}

// The owner is shown as they are now, not as they were when they posted.
Json Listing(Call& call, const Database::Row& row) {
  // Column 0 must be the account to show and column 1 its record; the queries that feed this
  // select them in that order.
  const PlayerCard owner = FindPlayer(call, row.Integer(0));
  Json challenge = ParseJson(row.Text(1));
  challenge.update(
      {{"name", owner.name}, {"rank", owner.level}, {"country", owner.country}, {"avatar", owner.avatar}});
  return {{"data", challenge}};
}

// A count of 80 gives 50 and one of -5 gives 0. The lower bound matters, as SQLite takes a
// negative LIMIT for no limit at all.
int64_t PageSize(const Call& call) { return std::clamp<int64_t>(call.Integer("count"), 0, kLargestPage); }

// An empty page is a refusal, not an empty array, so a "from" past the last row ends here too.
Json Page(Call& call, const std::vector<Database::Row>& rows) {
  if (rows.empty()) throw Refusal(kNotFound, "no challenges");
  Json page = Json::array();
  for (const auto& row : rows) page.push_back(Listing(call, row));
  return page;
}

Json Post(Call& call) {
  const PlayerCard owner = FindPlayer(call, call.Caller());
  RememberPushToken(call, owner.id);
  call.database.Run("INSERT OR REPLACE INTO challenges (account, record) VALUES (?, ?)", owner.id,
                    CompactJson(CompleteChallenge(call.Object("data"), owner)));
  return "registered";
}

// Requests sent to the caller go with the post, but those that the caller sent to others stay.
Json Remove(Call& call) {
  const AccountId caller = call.Caller();
  call.database.Run("DELETE FROM challenges WHERE account = ?", caller);
  call.database.Run("DELETE FROM challenge_requests WHERE target = ?", caller);
  return "removed";
}

Json Search(Call& call) {
  call.Caller();
  const auto row =
      call.database.First("SELECT account, record FROM challenges WHERE account = ?", call.Id("target_id"));
  if (!row) throw Refusal(kNotFound, "challenge not found");
  return Listing(call, *row);
}

Json ListPosted(Call& call) {
  call.Caller();
  return Page(
      call, call.database.Run("SELECT account, record FROM challenges ORDER BY posted DESC LIMIT ? OFFSET ?",
                              PageSize(call), call.Integer("from")));
}

// A sender is listed with their own posted challenge, if any, so that they can be challenged back.
Json ListRequests(Call& call) {
  // The left join keeps senders without a post; their posts.record is null, so coalesce falls back
  // to the record stored with the request.
  return Page(call,
              call.database.Run("SELECT sender, coalesce(posts.record, requests.record) "
                                "FROM challenge_requests AS requests "
                                "LEFT JOIN challenges AS posts ON posts.account = sender WHERE target = ? "
                                "ORDER BY sent DESC LIMIT ? OFFSET ?",
                                call.Caller(), PageSize(call), call.Integer("from")));
}

// This also carries an answer back to a challenger, who need not have posted anything.
Json Resend(Call& call) {
  const PlayerCard sender = FindPlayer(call, call.Caller());
  const Json& message = call.Object("data");
  // The push takes the message as it was sent, while the row below stores the completed record.
  QueuePush(call, message);
  call.database.Run("INSERT OR REPLACE INTO challenge_requests (target, sender, record) VALUES (?, ?, ?)",
                    call.Id("target_id"), sender.id,
                    CompactJson(CompleteChallenge(Member(message, "data"), sender)));
  return "sent";
}

// Search is called for its refusal alone: a target with no post ends the action before anything is
// queued. "request_resend" skips this check.
Json Request(Call& call) {
  Search(call);
  return Resend(call);
}

}  // namespace

// The dispatcher knows one access for the whole link, so the listing actions take the writer's
// turn too.
Json RunChallengeAction(Call& call) {
  return RunAction(call, {{"register", Post},
                          {"remove", Remove},
                          {"search", Search},
                          {"get_orders", ListPosted},
                          {"get_requests", ListRequests},
                          {"request", Request},
                          {"request_resend", Resend}});
}

}  // namespace lumen::server
