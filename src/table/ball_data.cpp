/*
 * Maps a ball's record to named fields, converts it to and from JSON, compares two records and
 * clears what a shot left in one. The field table pairs each text key with a member pointer.
 * Equality works on a chosen subset of the members, so two records can compare equal and still
 * differ in the rest.
 */
#include "table/ball_data.h"

#include <tuple>

#include "platform/core/record.h"

namespace lumen {

const FieldTable<BallData>& BallData::Fields() {
  // Built on the first call and shared by later ones, so it doesn't depend on the initialisation
  // order of other statics.
  static const FieldTable<BallData> fields{
      {"type", &BallData::type},
      {"owner", &BallData::owner},
      {"ballNumber", &BallData::ballNumber},
      {"isCollideWithBound", &BallData::isCollideWithBound},
      {"isCollideWithBall", &BallData::isCollideWithBall},
      {"isIdle", &BallData::isIdle},
      {"isAwake", &BallData::isAwake},
      {"isInPocket", &BallData::isInPocket},
      {"isOut", &BallData::isOut},
      {"firstBallCollisionType", &BallData::firstBallCollisionType},
      {"firstBallCollisionNumber", &BallData::firstBallCollisionNumber},
      {"OutIndex", &BallData::OutIndex},
      {"pocketName", &BallData::pocketName},
  };
  return fields;
}

std::shared_ptr<BallData> BallData::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<BallData>>(json);
}

Json BallData::ToJson() const { return WriteJson(*this); }

bool BallData::operator==(const BallData& other) const {
  // One lambda serves both sides, so the two lists of members can't drift apart. std::tie holds
  // references and copies nothing.
  const auto compared = [](const BallData& ball) {
    return std::tie(ball.ballNumber, ball.owner, ball.isCollideWithBall, ball.isCollideWithBound, ball.isIdle,
                    ball.isInPocket, ball.isOut, ball.firstBallCollisionType, ball.firstBallCollisionNumber);
  };
  return compared(*this) == compared(other);
}

// Leaves `type`, `ballNumber`, `isIdle`, `isAwake`, `isInPocket`, `isOut` and `OutIndex` as they
// are; a caller that puts a ball back must clear those itself.
void BallData::HardReset() {
  ResetCollisionData();
  firstBallCollisionType = BallType::none;
  firstBallCollisionNumber = 0;
  owner = TurnType::none;
  pocketName = "";
}

void BallData::ResetCollisionData() {
  isCollideWithBound = false;
  isCollideWithBall = false;
}

}  // namespace lumen
