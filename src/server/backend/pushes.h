#pragma once

#include "server/backend/call.h"

namespace lumen::server {

Json SetPushToken(Call& call);
Json NotifyPlayer(Call& call);

// Takes the request's "fcm_token", unless that is empty.
void RememberPushToken(Call& call, AccountId id);

// Queues a message with "title", "body" and "data" for the request's "target_id". Refuses data that names
// another sender than the caller.
void QueuePush(Call& call, const Json& message);

// Removes and returns the messages that wait for a device.
Json TakePushes(Database& database, std::string_view pushToken, int64_t now);

}  // namespace lumen::server
