#include "scenes/table/table_plan.h"

namespace lumen::table_plan {
namespace {

// From a corner of the bed to the end of a nose; the mouth is a little over two balls wide.
constexpr float kCornerGap = 1.45f;
// Half the side pocket's mouth, at the noses.
constexpr float kSideGap = 1.15f;

// Racked balls must not touch, even when jittered. But with gaps as long as a world step the break would pass
// from ball to ball along the edges, and leave all but the two corners standing.
constexpr float kRackSpacing = 1 + 5 * kRackJitter;
constexpr float kRowSpacing = kRackSpacing * 0.8660254f;
constexpr int kCentreRow = 2;

Cushion Mirrored(Cushion cushion, Vector2 signs) {
  for (Vector2& corner : cushion) corner = Scale(corner, signs);
  return cushion;
}

// Rows of these lengths, the first on the foot spot, without the rack's centre.
std::vector<Vector2> RackSpots(std::initializer_list<int> rows) {
  std::vector<Vector2> spots;
  int row = 0;
  for (const int balls : rows) {
    for (int halfSteps = 1 - balls; halfSteps < balls; halfSteps += 2) {
      if (row == kCentreRow && halfSteps == 0) continue;
      spots.push_back(kFootSpot + Vector2{static_cast<float>(row) * kRowSpacing,
                                          static_cast<float>(halfSteps) * kRackSpacing / 2});
    }
    ++row;
  }
  return spots;
}

}  // namespace

std::vector<Cushion> Cushions() {
  const Vector2 nose = kBed.Max();
  const Vector2 back = kCloth.Max();
  const Cushion side{{{kPockets[1].radius, back.y},
                      {kSideGap, nose.y},
                      {nose.x - kCornerGap, nose.y},
                      {back.x - kCornerGap, back.y}}};
  const Cushion end{{{back.x, back.y - kCornerGap},
                     {nose.x, nose.y - kCornerGap},
                     {nose.x, kCornerGap - nose.y},
                     {back.x, kCornerGap - back.y}}};
  return {side, Mirrored(side, {-1, 1}), Mirrored(side, {1, -1}), Mirrored(side, {-1, -1}),
          end,  Mirrored(end, {-1, 1})};
}

Vector2 RackCentre() { return kFootSpot + Vector2{kCentreRow * kRowSpacing, 0}; }

std::vector<Vector2> TriangleSpots() { return RackSpots({1, 2, 3, 4, 5}); }

std::vector<Vector2> DiamondSpots() { return RackSpots({0, 2, 3, 2, 1}); }

}  // namespace lumen::table_plan
