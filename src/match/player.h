#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "fixedpoint/math/fp.h"
#include "platform/rooms/wire/value.h"
#include "profile/profile.h"
#include "table/ball_data.h"

namespace lumen {

namespace rooms {
struct Player;
}

// One seat; also `GameManager::Player`. It is shared: in a tournament one player sits in several matches.
struct Player {
  static std::shared_ptr<Player> FromJson(std::string_view json);
  static std::shared_ptr<Player> FromHashtable(const rooms::Properties& table);
  Json ToJson() const;
  rooms::Properties ToHashtable() const;

  bool operator==(const Player& other) const { return *profile == *other.profile; }
  // Whether this phone, not this seat, is the room's master.
  bool IsMaster() const;
  // Clears the groups and the potted balls for a new game; wins, clock and bonuses stay.
  void Reset();

  int actorNumber = 0;
  bool isRematchReady = false;
  Keelson::FP overallTime = Keelson::FP(-1);
  int win = 0;  // Games won in this room.
  int selectedPocketIndex = -1;
  BallType ownerBall = BallType::none;   // The group first assigned.
  BallType targetBall = BallType::none;  // What the seat must play now.
  int targetBallNumber = 0;
  TurnType turn = TurnType::none;
  std::vector<int> pocketballs;
  std::shared_ptr<Profile> profile = std::make_shared<Profile>();

  // The cue's bonuses, fixed at the break.
  bool allowExtraXp = false;
  int currentExtraXp = 0;
  bool allowCoinBack = false;
  int coinBack = 0;

  std::shared_ptr<rooms::Player> roomPlayer;  // Null in practice and for an empty seat.
};

DECLARE_JSON_CODEC(Player);

}  // namespace lumen
