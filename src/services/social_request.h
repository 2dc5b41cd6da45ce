#pragma once

#include "services/social.h"

// What the source files of `Social` share.
namespace lumen::Velora::request {

// The pairs that most operations send.
Pair ProductId();
Pair ClientId();
Pair SessionToken();
Pair DeviceId();

// Posts a request whose failure passes `Social::HandleError` first. Either callback may be empty.
RoutineHandle SendShared(RequestType type, const SharedPairs& pairs, RespondCallback onComplete,
                   RespondCallback onError);
RoutineHandle Send(RequestType type, Pairs pairs, RespondCallback onComplete, RespondCallback onError);

// The encrypted stored settings. What is not stored reads as empty text.
std::string Stored(std::string_view key);
void Store(std::string_view key, std::string_view value);

}  // namespace lumen::Velora::request
