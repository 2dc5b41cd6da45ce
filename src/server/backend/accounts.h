#pragma once

#include "server/backend/call.h"

namespace lumen::server {

Json Register(Call& call);
Json Login(Call& call);
Json GetMyProfile(Call& call);
// Reading another player's profile and saving one's own share a link; only the save carries "data".
Json GetOrSaveProfile(Call& call);
Json AddHistory(Call& call);
Json ReportPlayer(Call& call);

// What lists show of a player.
struct PlayerCard {
  AccountId id = 0;
  std::string name;
  std::string country;
  int64_t level = 0;
  int64_t score = 0;
  Json avatar;
};

// Refuses an unknown player.
PlayerCard FindPlayer(Call& call, AccountId id);

// An avatar with every member that the game's strict reader needs, whatever was sent.
Json CompleteAvatar(const Json& avatar);

}  // namespace lumen::server
