/*
 * Turns sampled fields into closed outlines, and builds picture polygons and a diggable ground on
 * that. Each grid square appends directed segments, with the solid on their left, to one shared
 * list, which is joined into outlines at the end. Pictures and terrain cells both reach that step
 * through a field of -1 and 1. Terrain edits only flip points and mark cells; the bodies follow
 * when RegenerateTerrain runs, so many edits can share one rebuild.
 */
#include "fixedpoint/physics2d/toolkit/tracing.h"

#include <algorithm>
#include <array>

#include "fixedpoint/physics2d/toolkit/factories.h"
#include "fixedpoint/physics2d/toolkit/line_tools.h"

namespace lumen::Keelson::Physics2D {
namespace {

// A value of exactly zero counts as empty.
struct Sample {
  KSVector2 point;
  FP value;

  bool IsSolid() const { return value < 0; }
};

// Always measured from the solid end, so that both squares along a side get the same point.
KSVector2 Crossing(Sample a, Sample b) {
  // The ends must differ in solidity. Then a.value is negative and b.value is not, so the divisor
  // cannot be zero. Values -1 and 3 give 1/4, a quarter of the way from the solid end.
  if (!a.IsSolid()) std::swap(a, b);
  return a.point + (a.value / (a.value - b.value)) * (b.point - a.point);
}

// Walks round a square counter-clockwise. The solid part of each side counts only on the grid's border.
void TraceSquare(const std::array<Sample, 4>& corners, const std::array<bool, 4>& onBorder,
                 std::vector<Segment>& boundary) {
  for (int side = 0; side < 4; ++side) {
    const Sample& from = corners[side];
    const Sample& to = corners[(side + 1) % 4];
    // These pieces close outlines that reach the edge of the grid. A side with two solid ends is
    // taken whole, otherwise it is cut at the crossing.
    if (onBorder[side] && (from.IsSolid() || to.IsSolid())) {
      boundary.push_back(
          {from.IsSolid() ? from.point : Crossing(from, to), to.IsSolid() ? to.point : Crossing(from, to)});
    }
    // A cut starts only where the walk leaves the solid, so each one is added once.
    if (!from.IsSolid() || to.IsSolid()) continue;
    // Searches onward for the side where the walk enters the solid again. It ends because `from`
    // is solid. With only corners 0 and 2 solid, side 0 pairs with side 1 and side 2 with side 3,
    // which cuts off the empty corners and joins the solid ones through the middle.
    int back = side + 1;
    while (!corners[(back + 1) % 4].IsSolid()) ++back;
    boundary.push_back({Crossing(from, to), Crossing(corners[back % 4], corners[(back + 1) % 4])});
  }
}

// Equal magnitudes put each crossing halfway between its two points.
FP FieldValue(bool solid) { return solid ? -1 : 1; }

}  // namespace

std::vector<Vertices> MarchingSquares::DetectSquares(int columns, int rows,
                                                     const std::function<FP(int, int)>& field) {
  // Squares share corners, so the field is asked up to four times for one point and must answer
  // the same each time.
  const auto sample = [&](int x, int y) { return Sample{{x, y}, field(x, y)}; };
  std::vector<Segment> boundary;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      // The flags follow the order of the sides: bottom, right, top, left.
      TraceSquare({sample(x, y), sample(x + 1, y), sample(x + 1, y + 1), sample(x, y + 1)},
                  {y == 0, x == columns - 1, y == rows - 1, x == 0}, boundary);
    }
  }
  return LineTools::JoinBoundary(std::move(boundary));
}

std::vector<Vertices> TextureConverter::DetectVertices(std::span<const std::uint32_t> pixels, int width,
                                                       FP hullTolerance, std::uint8_t alphaThreshold) {
  // An incomplete last row is ignored: 10 pixels at a width of 4 give a height of 2.
  const int height = width > 0 ? static_cast<int>(pixels.size()) / width : 0;
  // The samples are the pixels' centres, inside a clear margin.
  std::vector<Vertices> outlines = MarchingSquares::DetectSquares(width + 1, height + 1, [&](int x, int y) {
    // The margin test comes first because it guards the index. At a width of 3, sample (1, 1)
    // reads pixel 0 and sample (3, 2) reads pixel 5.
    const bool inPicture = x > 0 && x <= width && y > 0 && y <= height;
    return FieldValue(inPicture && pixels[(y - 1) * width + x - 1] >> 24 > alphaThreshold);
  });
  for (Vertices& outline : outlines) {
    // Sample (1, 1) stands for pixel (0, 0), whose centre is (0.5, 0.5).
    outline.Translate(KSVector2(-FP::Half));
    outline = SimplifyTools::DouglasPeuckerSimplify(outline, hullTolerance);
  }
  // Simplifying can leave too few points to enclose anything.
  std::erase_if(outlines, [](const Vertices& outline) { return outline.Count() < 3; });
  return outlines;
}

Vertices PolygonTools::CreatePolygon(std::span<const std::uint32_t> pixels, int width) {
  return CreatePolygon(pixels, width, false);
}

Vertices PolygonTools::CreatePolygon(std::span<const std::uint32_t> pixels, int width, bool holeDetection) {
  const std::vector<Vertices> outlines = TextureConverter::DetectVertices(pixels, width);
  // The maximum of an empty range is undefined, hence the check. Areas are compared without
  // subtracting holes.
  Vertices largest = outlines.empty() ? Vertices() : std::ranges::max(outlines, {}, &Vertices::GetArea);
  if (!holeDetection) largest.Holes.clear();
  return largest;
}

std::vector<Vertices> PolygonTools::CreatePolygon(std::span<const std::uint32_t> pixels, int width,
                                                  FP hullTolerance, std::uint8_t alphaThreshold,
                                                  bool holeDetection) {
  std::vector<Vertices> outlines =
      TextureConverter::DetectVertices(pixels, width, hullTolerance, alphaThreshold);
  for (Vertices& outline : outlines) {
    if (!holeDetection) outline.Holes.clear();
  }
  return outlines;
}

// An area of 10 by 4 with 2 points per unit has 20 columns and 8 rows of squares, so 21 * 9
// points. With 16 to a cell, it gets cells at x = 0 and x = 16. All points start empty, which
// agrees with cells that have no body.
Terrain::Terrain(World& world, const AABB& area, int pointsPerUnit, int pointsPerCell)
    : world_(world),
      origin_(area.LowerBound),
      spacing_(FP::One / pointsPerUnit),
      pointsPerCell_(pointsPerCell),
      columns_((area.Width() * pointsPerUnit).AsInt()),
      rows_((area.Height() * pointsPerUnit).AsInt()),
      solid_((columns_ + 1) * (rows_ + 1)) {
  for (int y = 0; y < rows_; y += pointsPerCell) {
    for (int x = 0; x < columns_; x += pointsPerCell) cells_.push_back({x, y});
  }
}

KSVector2 Terrain::PlaceOf(int x, int y) const { return origin_ + spacing_ * KSVector2(x, y); }

void Terrain::Update(const std::function<bool(KSVector2, bool)>& isSolid) {
  for (int y = 0; y <= rows_; ++y) {
    for (int x = 0; x <= columns_; ++x) {
      // This is a proxy into the vector of bits, so flipping it writes to the grid.
      auto point = solid_[y * (columns_ + 1) + x];
      if (isSolid(PlaceOf(x, y), point) == point) continue;
      point.flip();
      // Both ends are inclusive because neighbouring cells share the points on their common
      // border. A point at a corner can mark four cells.
      for (Cell& cell : cells_) {
        cell.changed |=
            x >= cell.x && x <= cell.x + pointsPerCell_ && y >= cell.y && y <= cell.y + pointsPerCell_;
      }
    }
  }
}

void Terrain::ModifyTerrain(KSVector2 center, FP radius, bool solid) {
  Update([&](KSVector2 place, bool wasSolid) {
    return KSVector2::Distance(place, center) <= radius ? solid : wasSolid;
  });
}

void Terrain::ApplyData(const std::function<bool(KSVector2)>& isSolid) {
  Update([&](KSVector2 place, bool) { return isSolid(place); });
}

void Terrain::Rebuild(Cell& cell) {
  // This only queues the removal; RegenerateTerrain carries it out through ProcessChanges.
  if (cell.body) world_.RemoveBody(cell.body);
  // Cells at the far edges may be smaller: with 20 columns, the cell at x = 16 traces 4. Outlines
  // are closed along the cell's own border, so each body is complete without its neighbours.
  std::vector<Vertices> outlines = MarchingSquares::DetectSquares(
      std::min(pointsPerCell_, columns_ - cell.x), std::min(pointsPerCell_, rows_ - cell.y),
      [&](int x, int y) { return FieldValue(solid_[(cell.y + y) * (columns_ + 1) + cell.x + x]); });
  cell.body = outlines.empty() ? nullptr : BodyFactory::CreateBody(world_, PlaceOf(cell.x, cell.y));
  cell.changed = false;
  for (Vertices& outline : outlines) {
    // The outline is in grid steps from the cell's corner, where the body stands, so scaling is
    // all it needs.
    outline.Scale(KSVector2(spacing_));
    FixtureFactory::AttachOutline(cell.body, outline, 1);
  }
}

void Terrain::RegenerateTerrain() {
  for (Cell& cell : cells_) {
    if (cell.changed) Rebuild(cell);
  }
  world_.ProcessChanges();
}

}  // namespace lumen::Keelson::Physics2D
