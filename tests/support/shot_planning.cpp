/*
 * Works out shots from ball centres alone, on a flat map of the table. `BestShot` puts every
 * pairing of target and pocket through `PlanPot`, which turns down blocked or too thin pots, and
 * keeps the plan with the shortest run; `PowerFor` turns such a run into a pull of the slider. The
 * lane and direction helpers serve arranged shots and share the same distance test.
 */
#include "support/shot_planning.h"

#include <algorithm>
#include <stdexcept>

#include "scenes/table/table_plan.h"
#include "scenes/table/tuning.h"

namespace lumen::test::shot_planning {
namespace {

using table_plan::kBed;
using table_plan::kPockets;

constexpr float kFullPower = 0.95f;
constexpr float kBallWidth = 1;
constexpr float kThinnestCut = 0.25f;  // The cosine of the cut angle.
constexpr float kSpareRun = 8;
constexpr float kFirmRun = 90;

// `from` and `to` must differ, since the squared length between them is the divisor.
float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
  return Distance(point, Lerp(from, to, Dot(point - from, to - from) / (to - from).LengthSquared()));
}

// Whether a ball can go that way past all but the cue ball and `target`.
bool IsClear(const Layout& table, int target, Vector2 from, Vector2 to) {
  // Centres one width apart mean touching balls, so the 1.05 leaves a margin of a twentieth. With
  // 0 as `target`, only the cue ball is ignored.
  return std::ranges::none_of(table, [&](const auto& ball) {
    return ball.first != 0 && ball.first != target &&
           DistanceToSegment(ball.second, from, to) < kBallWidth * 1.05f;
  });
}

bool IsSidePocket(int pocket) { return kPockets.at(pocket).centre.x == 0; }

Vector2 IntoPocket(int pocket) {
  const Vector2 centre = kPockets.at(pocket).centre;
  return Vector2{IsSidePocket(pocket) ? 0 : Sign(centre.x), Sign(centre.y)}.Normalized();
}

std::optional<Plan> PlanPot(const Layout& table, int target, int pocket, bool inHand) {
  const Vector2 ball = table.at(target);
  const Vector2 mouth = PocketMouth(pocket);
  const Vector2 line = (mouth - ball).Normalized();
  // A side pocket takes balls only within about 45 degrees of straight in; corner pockets have no
  // such limit here.
  if (IsSidePocket(pocket) && Dot(line, IntoPocket(pocket)) < 0.7f) return std::nullopt;

  // The cue ball's centre at the touch, one width behind the ball on its line to the mouth. For a
  // ball at (0, 0) and a line of (0.6, 0.8) it is (-0.6, -0.8).
  const Vector2 contact = ball - line * kBallWidth;
  // A ball in hand goes straight behind the contact, which makes the cut cosine 1, and the layout
  // needs no ball 0 for this.
  const Vector2 cueBall = inHand ? contact - line * 2.5f : table.at(0);
  const float cut = Dot((contact - cueBall).Normalized(), line);
  if (cut < kThinnestCut || !kBed.Grown(-0.5f).Contains(contact) || !IsClear(table, target, ball, mouth) ||
      !IsClear(table, target, cueBall - (inHand ? line * 0.5f : Vector2{}), contact) ||
      (inHand && !kBed.Grown(-0.8f).Contains(cueBall)))
    return std::nullopt;
  // The object ball takes only the cosine's share of the speed, and run grows with speed squared,
  // hence the division by the square. With 4 to the contact and 12 to the mouth, a straight pot
  // needs 4 + 20 = 24, but a cosine of 0.5 needs 4 + 80 = 84.
  return Plan{cueBall, contact,
              Distance(cueBall, contact) + (Distance(ball, mouth) + kSpareRun) / (cut * cut), pocket};
}

}  // namespace

float PowerFor(float run) {
  // From v² = 2as, so four times the run takes twice the power, up to the cap.
  const float speed = std::sqrt(2 * table_tuning::kClothBraking.AsFloat() * run);
  return std::min(kFullPower, kFullPower * speed / table_tuning::kTopSpeed.AsFloat());
}

Vector2 PocketMouth(int pocket) { return kPockets.at(pocket).centre - IntoPocket(pocket) * 0.8f; }

Vector2 InFrontOf(int pocket, float distance) { return PocketMouth(pocket) - IntoPocket(pocket) * distance; }

Plan BestShot(const Layout& table, const std::vector<int>& targets, bool inHand) {
  std::optional<Plan> best;
  for (const int target : targets) {
    for (int pocket = 0; pocket < std::ssize(kPockets); ++pocket) {
      const std::optional<Plan> plan = PlanPot(table, target, pocket, inHand);
      // On a tie the earlier target and the lower pocket stay.
      if (plan && (!best || plan->run < best->run)) best = plan;
    }
  }
  if (best) return *best;

  // With no pot to be had, the cue ball plays from where it lies, even in hand, at the centre of
  // the first target in plain sight, or else of the first one. So `targets` must not be empty, and
  // the layout must hold ball 0.
  const Vector2 cueBall = table.at(0);
  const auto open = std::ranges::find_if(
      targets, [&](int target) { return IsClear(table, target, cueBall, table.at(target)); });
  return {cueBall, table.at(open != targets.end() ? *open : targets.at(0)), kFirmRun, 0};
}

Vector2 OpenDirection(const Layout& table) {
  const Vector2 cueBall = table.at(0);
  // Tries 24 directions, starting with the one towards the origin.
  for (float angle = 0; angle < 360; angle += 15) {
    const Vector2 way = DirectionAt(AngleOf(-cueBall) + angle);
    if (IsClear(table, 0, cueBall + way * 0.5f, cueBall + way * 1.5f)) return cueBall + way;
  }
  throw std::runtime_error("The cue ball is walled in");
}

Layout WithLaneCleared(const Layout& table, Layout wanted, Vector2 target) {
  // The lane begins 3 units behind the cue ball, so balls close behind it are moved as well.
  const Vector2 from = wanted.at(0) - (target - wanted.at(0)).Normalized() * 3;
  const auto isInLane = [&](Vector2 point) {
    return DistanceToSegment(point, from, target) < 2 * kBallWidth;
  };
  const auto isNearAny = [](const Layout& balls, Vector2 point) {
    return std::ranges::any_of(balls, [&](const auto& ball) { return Distance(ball.second, point) < 1.5f; });
  };
  const auto freeSpot = [&] {
    for (float y = -6; y <= 6; y += 2) {
      for (float x = -14; x <= 14; x += 2) {
        // Old places count as taken even if their ball is moving away. `wanted` grows with each
        // move, so two moved balls can't get the same spot.
        if (!isInLane({x, y}) && !isNearAny(table, {x, y}) && !isNearAny(wanted, {x, y}))
          return Vector2{x, y};
      }
    }
    throw std::runtime_error("The table has no free spot");
  };

  for (const auto& [number, position] : table) {
    // Balls that are in nobody's way are left out of the result, which therefore lists only the
    // balls to be placed.
    if (!wanted.contains(number) && (isInLane(position) || isNearAny(wanted, position)))
      wanted.emplace(number, freeSpot());
  }
  return wanted;
}

}  // namespace lumen::test::shot_planning
