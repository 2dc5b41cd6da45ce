#pragma once

#include <optional>

#include "server/backend/call.h"

namespace lumen::server {

Json SetPushToken(Call& call);
Json NotifyPlayer(Call& call);

// Takes the request's "fcm_token", unless that is empty.
void RememberPushToken(Call& call, AccountId id);

// Queues a message with "title", "body" and "data" for the request's "target_id". Refuses data that names
// another sender than the caller.
void QueuePush(Call& call, const Json& message);

// The player whose device holds the push token, if any does.
std::optional<AccountId> FindPushReceiver(Database& database, std::string_view pushToken);

// Removes and returns the messages that wait for a player.
Json TakePushes(Database& database, AccountId player, int64_t now);

}  // namespace lumen::server
