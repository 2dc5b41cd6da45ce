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

}  // namespace lumen::Velora::request
