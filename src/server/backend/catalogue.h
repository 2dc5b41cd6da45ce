#pragma once

// The requests that are answered from the settings and the clock alone.

#include "server/backend/call.h"

namespace lumen::server {

Json GetAppConfig(Call& call);
Json GetServerTime(Call& call);
Json GetPlayerCounts(Call& call);
Json GetOffers(Call& call);
Json GetCueTexture(Call& call);
// This backend does not watch matches: it confirms the mode that a signed-in player reports.
Json VerifyMatch(Call& call);

}  // namespace lumen::server
