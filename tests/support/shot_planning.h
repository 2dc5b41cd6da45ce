#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/math/vector.h"

// The scripted player's geometry. Layouts hold the balls on the table by number, 0 being the cue ball.
namespace lumen::test::shot_planning {

using Layout = std::map<int, Vector2>;

struct Plan {
  Vector2 cueBall;  // Where to play from.
  Vector2 aim;      // Where the cue ball should be at the contact.
  float run;        // How far the shot would carry a lone ball.
  int pocket;
};

// The starter cue's power that carries a lone ball that far.
float PowerFor(float run);
// The point to aim a ball at, and the point that far out on the straight way into the pocket.
Vector2 PocketMouth(int pocket);
Vector2 InFrontOf(int pocket, float distance);

// The easiest pot of one of `targets`, or else a plain hit. With `inHand` the cue ball may go anywhere.
Plan BestShot(const Layout& table, const std::vector<int>& targets, bool inHand);
// A point beside the cue ball with no ball in the way.
Vector2 OpenDirection(const Layout& table);
// `wanted`, with new places for those other balls of `table` that lie between its cue ball and `target`.
Layout WithLaneCleared(const Layout& table, Layout wanted, Vector2 target);

}  // namespace lumen::test::shot_planning
