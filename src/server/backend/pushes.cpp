/*
 * Holds short messages between players in the database until the receiver collects them. QueuePush
 * writes a row for one account, TakePushes empties that account's rows, and FindPushReceiver turns
 * a device's push token into the account it belongs to. The accounts keep a hash of the token, so
 * saving and looking up must hash it alike.
 */
#include "server/backend/pushes.h"

#include "server/backend/accounts.h"
#include "server/backend/limits.h"

namespace lumen::server {
namespace {

// Every push invites to a game now; an old one would only mislead.
constexpr int64_t kPushLifetimeSeconds = 600;

}  // namespace

void RememberPushToken(Call& call, AccountId id) {
  const std::string token = call.Text("fcm_token");
  if (token.empty()) return;
  // Takes the token from whichever account had it before, so that a device that changes accounts
  // is found under the new one alone.
  call.database.Run("UPDATE accounts SET push_hash = NULL WHERE push_hash = ?", HashToken(token));
  call.database.Run("UPDATE accounts SET push_hash = ? WHERE id = ?", HashToken(token), id);
}

Json SetPushToken(Call& call) {
  RememberPushToken(call, call.Caller());
  return "saved";
}

void QueuePush(Call& call, const Json& message) {
  const std::string sender = std::to_string(call.Caller());
  Json data = Json::object();
  if (const Json& sent = Member(message, "data"); sent.is_object()) {
    for (const auto& [key, value] : sent.items()) {
      // Values become text before the checks, so the length limit and the comparison with the
      // sender's id work on strings, whatever type the client sent.
      data[key] = JsonText(value);
      RequireShort(key, data[key]);
    }
  }
  if (data.contains("client_id") && data["client_id"] != sender)
    throw Refusal(kForbidden, "not your message");

  const Json push = {{"title", ReadMember<std::string>(message, "title")},
                     {"body", ReadMember<std::string>(message, "body")},
                     {"data", data}};
  RequireShort("title", push["title"]);
  RequireShort("body", push["body"]);
  // Each new push clears the expired rows of all accounts, so those of players who never poll do
  // not pile up. A row stamped 1000 is still there at 1600 and goes at 1601, the same edge that
  // TakePushes reads by.
  call.database.Run("DELETE FROM pushes WHERE time < ?", call.now - kPushLifetimeSeconds);
  const AccountId target = FindPlayer(call, call.Id("target_id")).id;
  call.database.Run("INSERT INTO pushes VALUES (?, ?, ?)", target, call.now, CompactJson(push));
  call.pushedTo.push_back(target);
}

Json NotifyPlayer(Call& call) {
  QueuePush(call, call.body);
  return "sent";
}

std::optional<AccountId> FindPushReceiver(Database& database, std::string_view pushToken) {
  const auto account = database.First("SELECT id FROM accounts WHERE push_hash = ?", HashToken(pushToken));
  return account ? std::optional(account->Integer(0)) : std::nullopt;
}

Json TakePushes(Database& database, AccountId player, int64_t now) {
  Json messages = Json::array();
  for (const auto& row :
       database.Run("SELECT message FROM pushes WHERE account = ? AND time >= ? ORDER BY rowid", player,
                    now - kPushLifetimeSeconds)) {
    messages.push_back(ParseJson(row.Text(0)));
  }
  // Old ones go too, so that nothing is left to wake a poll for.
  database.Run("DELETE FROM pushes WHERE account = ?", player);
  return messages;
}

}  // namespace lumen::server
