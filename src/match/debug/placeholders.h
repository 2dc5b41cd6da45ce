#pragma once

// Two placeholders that a scene may carry. Nothing in a match depends on them.

#include <memory>
#include <vector>

#include "fixedpoint/components/keelson_behaviour.h"
#include "match/match_kinds.h"
#include "platform/scene/component.h"

namespace lumen {

struct Match;

// The frame of a computer opponent. It knows its turn and waits out the timer, but plays no shot.
class Bot : public Component {
 public:
  std::shared_ptr<lumen::Match> Match() const;
  bool IsMyTurn() const;
  bool IsFirstRound() const;

  Routine Play();
  // Draws a number, and places nothing.
  void MoveBallAtStart();
  void CheckForNearTarget() {}

  TurnType myTurn = TurnType::none;
  // The bounds of a pause for thought, and where the cue ball could stand for the break. Nothing reads them.
  float thinkMinDelay = 0.1f;
  float thinkMaxDelay = 2;
  std::vector<Vector3> startPositions;
};

// Marks in the log that a lockstep session asked for input.
class Connector : public Keelson::KeelsonBehaviour {
 public:
  void OnSyncedInput() override;
};

}  // namespace lumen
