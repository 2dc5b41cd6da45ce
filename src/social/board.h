#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/avatar.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// One row of a leaderboard: a player or a club.
struct BoardMember {
  // Throws when a key is missing; only the avatar and the logo may be.
  static BoardMember FromJson(const Json& json, bool isClub, bool scoreIsWin);
  Json ToJson() const;

  std::string client_id{};  // The club's id on a board of clubs.
  std::string name{};
  std::string type{};
  int level = 0;
  std::int64_t rank = 0;  // The place, from 0.
  std::int64_t score = 0;
  int wins = 0;
  std::string group{};  // The player's club, as JSON text.
  std::string country{};
  std::string countryIcon{};
  std::shared_ptr<Avatar> avatar = std::make_shared<Avatar>();
  std::string LogoIcon{};
  std::string clubMembersCount{};  // Empty for a player.
  std::string clubLimit{};
  std::shared_ptr<Texture> downloadedAvatar{};
  bool scoreIsWin = false;
};

// The backend's reply to a request for a board.
struct Board {
  // Throws unless all of it can be read.
  static Board FromJson(const Json& json, bool isClub, bool scoreIsWin);

  std::vector<int> rewards{};  // By place.
  std::vector<BoardMember> rows{};
  BoardMember me{};  // Without an id for a player who has no club, on a board of clubs.
};

}  // namespace lumen
