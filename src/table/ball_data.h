#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "match/match_kinds.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// A ball's group. Also `Ball::Type`.
NAMED_ENUM(BallType, none, cueball, eight, strip, solid);

// The spin of a shot, and the spin that a ball is running.
NAMED_ENUM(BallSpin, none, stun, follow, draw, center, right, left);

// What the rules know of one ball. Also `Ball::BallData`. The ball shares it with the lists of potted balls.
struct BallData {
  static std::shared_ptr<BallData> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<BallData>& Fields();

  // Leaves out `type`, `isAwake`, `OutIndex` and `pocketName`.
  bool operator==(const BallData& other) const;

  // Forgets the contacts, the owner and the pocket.
  void HardReset();
  void ResetCollisionData();

  BallType type = BallType::none;
  TurnType owner = TurnType::none;  // Whose turn it was when the ball dropped.
  int ballNumber = 0;
  bool isCollideWithBound = false;
  bool isCollideWithBall = false;
  bool isIdle = false;
  bool isAwake = false;
  bool isInPocket = false;
  bool isOut = false;  // On its way to the return tray.
  // For the cue ball: the first ball that it touched in the shot.
  BallType firstBallCollisionType = BallType::none;
  int firstBallCollisionNumber = 0;
  int OutIndex = 0;  // 1 for the first ball potted.
  std::optional<std::string> pocketName{};
};

}  // namespace lumen
