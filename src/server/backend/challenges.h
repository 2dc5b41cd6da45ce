#pragma once

#include "server/backend/call.h"

namespace lumen::server {

// The challenge hall: each player's posted challenge, and the requests to play that answer them.
Json RunChallengeAction(Call& call);

}  // namespace lumen::server
