/*
 * Splits outlines with holes into convex pieces in several ways, and fuses pieces again. The ear
 * clippers and the Bayazit splitter first turn the outline and its holes into a single
 * counter-clockwise ring, then cut it along diagonals; the Seidel one works straight on the sides,
 * strip by strip. The shared tests take the solid to be on the left of each ring, so orientation
 * must be settled before they are called. Bridging leaves some points in the ring twice, which is
 * why corners are compared by position as well as by index.
 */
#include "fixedpoint/physics2d/toolkit/decomposition.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "fixedpoint/math/ks_random.h"
#include "fixedpoint/physics2d/settings.h"
#include "fixedpoint/physics2d/toolkit/line_tools.h"

namespace lumen::Keelson::Physics2D {
namespace {

using MathUtils::Area;
using Pieces = std::vector<Vertices>;

// Positive at an outward corner of a counter-clockwise ring, negative at an inward one, and 0
// where the ring runs straight on.
FP TurnAt(const Vertices& ring, int i) { return Area(ring.PreviousVertex(i), ring[i], ring.NextVertex(i)); }

// The points from `first` on, around to and including `last`.
Vertices Stretch(const Vertices& ring, int first, int last) {
  Vertices points{ring[first]};
  for (int i = first; i != last;) points.push_back(ring[i = ring.NextIndex(i)]);
  return points;
}

// Whether the way from a corner to a point starts into the solid, which lies left of the ring.
bool Faces(const Vertices& ring, int corner, KSVector2 point) {
  // An outward corner is narrower than a half turn, so the point must be left of both sides; at an
  // inward corner either will do. Points in line with a side do not count as left of it.
  const bool leftOfIncoming = Area(ring.PreviousVertex(corner), ring[corner], point) > 0;
  const bool leftOfOutgoing = Area(ring[corner], ring.NextVertex(corner), point) > 0;
  return TurnAt(ring, corner) >= 0 ? leftOfIncoming && leftOfOutgoing : leftOfIncoming || leftOfOutgoing;
}

// Whether a ring touches a cut anywhere but at the cut's ends.
bool Blocks(const Vertices& ring, Segment cut) {
  for (int i = 0; i < ring.Count(); ++i) {
    const KSVector2 a = ring[i];
    const KSVector2 b = ring.NextVertex(i);
    // A side that starts at an end of the cut cannot cross it, and if it runs along the cut, its
    // far end is caught on its own turn. The comparison is by position, since a bridged ring may
    // hold that point twice.
    if (a == cut.from || a == cut.to) continue;
    const int sideOfA = FP::Sign(Area(cut.from, cut.to, a));
    if (sideOfA == 0 && MathUtils::Dot(a - cut.from, a - cut.to) < 0) return true;
    if (b == cut.from || b == cut.to) continue;
    // Both pairs must lie strictly on opposite sides. If b is on the cut itself, the product is 0
    // here, and the next round finds it as a.
    if (sideOfA * FP::Sign(Area(cut.from, cut.to, b)) < 0 &&
        FP::Sign(Area(a, b, cut.from)) * FP::Sign(Area(a, b, cut.to)) < 0) {
      return true;
    }
  }
  return false;
}

bool IsDiagonal(const Vertices& ring, int i, int j) {
  // Neighbouring corners fail in Faces, as each lies on a side of the other. A diagonal therefore
  // leaves fewer corners in both parts, which is what brings the cutting below to an end.
  return ring[i] != ring[j] && Faces(ring, i, ring[j]) && Faces(ring, j, ring[i]) &&
         !Blocks(ring, {ring[i], ring[j]});
}

// Opens one of the holes to the ring through a cut without width.
void BridgeAHole(Vertices& ring, Pieces& holes) {
  for (auto hole = holes.begin(); hole != holes.end(); ++hole) {
    for (int h = 0; h < hole->Count(); ++h) {
      for (int r = 0; r < ring.Count(); ++r) {
        const Segment cut{ring[r], (*hole)[h]};
        if (!Faces(ring, r, cut.to) || !Faces(*hole, h, cut.from) || Blocks(ring, cut)) continue;
        // The hole being joined is tested too, as its far side may be in the way. When another
        // hole blocks the cut, a later round of the outer loop may join that one first.
        if (std::ranges::any_of(holes, [&](const Vertices& other) { return Blocks(other, cut); })) continue;
        // Goes once around the hole, back to its starting corner and then to the ring's. A ring of
        // 4 and a hole of 4 thus become 4 + 4 + 2 = 10 corners.
        Vertices detour = Stretch(*hole, h, hole->PreviousIndex(h));
        detour.insert(detour.end(), {cut.to, cut.from});
        ring.insert(ring.begin() + r + 1, detour.begin(), detour.end());
        holes.erase(hole);
        // Erasing ends the use of the iterator, so the caller asks again for the next hole.
        return;
      }
    }
  }
  throw std::invalid_argument("A hole does not lie inside its outline");
}

// One counter-clockwise ring around all of the solid.
Vertices SingleRing(const Vertices& outline) {
  Vertices ring = SimplifyTools::CollinearSimplify(outline);
  Pieces holes = std::move(ring.Holes);
  ring.Holes = {};
  ring.ForceCounterClockWise();
  for (Vertices& hole : holes) {
    // Clockwise holes have the solid on their left as well, so Faces holds for them, and their
    // corners can be spliced into the ring in order.
    if (hole.IsCounterClockWise()) std::ranges::reverse(hole);
  }
  while (!holes.empty()) BridgeAHole(ring, holes);
  return ring;
}

// Largest for an equilateral triangle.
FP Plumpness(KSVector2 a, KSVector2 b, KSVector2 c) {
  // Size cancels out: doubling a triangle multiplies both the area and the squared lengths by
  // four.
  return Area(a, b, c) / ((b - a).LengthSquared() + (c - b).LengthSquared() + (a - c).LengthSquared());
}

enum class EarChoice { first, best };

int FindEar(const Vertices& ring, EarChoice choice) {
  std::optional<int> ear;
  FP best;
  for (int i = 0; i < ring.Count(); ++i) {
    if (TurnAt(ring, i) <= 0) continue;
    const FP shape = Plumpness(ring.PreviousVertex(i), ring[i], ring.NextVertex(i));
    // The cheap comparison spares the search for a diagonal when the ear could not win. On equal
    // shapes the earlier ear stays.
    if ((ear && shape <= best) || !IsDiagonal(ring, ring.PreviousIndex(i), ring.NextIndex(i))) continue;
    if (choice == EarChoice::first) return i;
    ear = i;
    best = shape;
  }
  // A ring that does not cross itself has an ear as long as it has more than three corners.
  if (!ear) throw std::invalid_argument("The outline crosses itself");
  return *ear;
}

Pieces ClipEars(const Vertices& outline, EarChoice choice) {
  Pieces triangles;
  for (Vertices ring = SingleRing(outline); ring.Count() >= 3;) {
    // The last three corners are taken as they are. A ring of 10 corners gives 8 triangles, and
    // one of fewer than 3 gives none.
    const int ear = ring.Count() == 3 ? 1 : FindEar(ring, choice);
    triangles.push_back({ring.PreviousVertex(ear), ring[ear], ring.NextVertex(ear)});
    ring.erase(ring.begin() + ear);
  }
  return triangles;
}

// Two pieces as one ring without the side that they share. It starts at one end of that side.
std::optional<Vertices> Merged(const Vertices& a, const Vertices& b) {
  for (int i = 0; i < a.Count(); ++i) {
    for (int j = 0; j < b.Count(); ++j) {
      // Both pieces run counter-clockwise, so they pass their common side in opposite directions.
      if (a[i] != b.NextVertex(j) || a.NextVertex(i) != b[j]) continue;
      // Each stretch leaves out one end of the common side, which the other supplies. The ends
      // land at index 0 and at a.Count() - 1, and callers rely on that; two triangles give a ring
      // of 3 + 3 - 2 = 4.
      Vertices ring = Stretch(a, a.NextIndex(i), a.PreviousIndex(i));
      const Vertices rest = Stretch(b, b.NextIndex(j), b.PreviousIndex(j));
      ring.insert(ring.end(), rest.begin(), rest.end());
      return ring;
    }
  }
  return std::nullopt;
}

// Whether the angles opposite the diagonal from corner 0 to corner 2 add up to more than a half turn.
bool WantsOtherDiagonal(const Vertices& quad) {
  // Without a margin, rounding would flip four points on one circle for ever.
  constexpr FP kMargin = 1e-5;
  const auto cosine = [&](int i) {
    return MathUtils::Dot((quad.PreviousVertex(i) - quad[i]).normalized(),
                          (quad.NextVertex(i) - quad[i]).normalized());
  };
  // Below a half turn, two cosines add up to less than 0 just when their angles add up to more
  // than a half turn: 120 and 90 degrees give -0.5. The corners on the present diagonal must turn
  // outwards, or the other diagonal would leave the quad.
  return cosine(1) + cosine(3) < -kMargin && TurnAt(quad, 0) > 0 && TurnAt(quad, 2) > 0;
}

// From an inward corner: a cut that mends two such corners if there is one, and among equals the shortest.
int BestCut(const Vertices& ring, int corner) {
  const auto mends = [&](int from, int to) {
    // A corner is mended when the cut leaves no inward angle on either side of it.
    return TurnAt(ring, from) < 0 && Area(ring.PreviousVertex(from), ring[from], ring[to]) >= 0 &&
           Area(ring[from], ring.NextVertex(from), ring[to]) >= 0;
  };
  const auto cost = [&](int to) {
    // False sorts before true, so mending counts before length: a long cut that mends both ends
    // beats a short one that mends one.
    return std::tuple(!mends(corner, to), !mends(to, corner),
                      KSVector2::DistanceSquared(ring[corner], ring[to]));
  };
  std::optional<int> best;
  for (int to = 0; to < ring.Count(); ++to) {
    if ((!best || cost(to) < cost(*best)) && IsDiagonal(ring, corner, to)) best = to;
  }
  if (!best) throw std::invalid_argument("The outline crosses itself");
  return *best;
}

void CutUntilConvex(const Vertices& ring, Pieces& pieces) {
  int corner = 0;
  while (corner < ring.Count() && TurnAt(ring, corner) >= 0) ++corner;
  const bool isConvex = corner == ring.Count();
  if (isConvex && ring.Count() <= Settings::MaxPolygonVertices) {
    return pieces.push_back(SimplifyTools::CollinearSimplify(ring));
  }
  // A convex ring with too many corners is halved: 10 corners are cut from 0 to 5 into two rings
  // of 6, as both keep the ends of the cut.
  const int from = isConvex ? 0 : corner;
  const int to = isConvex ? ring.Count() / 2 : BestCut(ring, corner);
  CutUntilConvex(Stretch(ring, from, to), pieces);
  CutUntilConvex(Stretch(ring, to, from), pieces);
}

KSVector2 PointAt(Segment side, FP x) {
  // Gives the end exactly, without rounding, so that neighbouring pieces meet in the same point.
  if (x == side.to.x) return side.to;
  return {x, side.from.y + (side.to.y - side.from.y) * (x - side.from.x) / (side.to.x - side.from.x)};
}

// The solid stretches of the strip between two neighbouring corners, as pairs of floor and ceiling.
std::vector<std::pair<int, int>> SolidSpans(const std::vector<Segment>& sides, FP middle) {
  std::vector<int> crossing;
  for (int i = 0; i < std::ssize(sides); ++i) {
    // Counting just one of the ends as inclusive leaves out vertical sides, for which PointAt
    // would divide by zero.
    if ((sides[i].from.x <= middle) != (sides[i].to.x <= middle)) crossing.push_back(i);
  }
  std::ranges::stable_sort(crossing, {}, [&](int i) { return PointAt(sides[i], middle).y; });
  std::vector<std::pair<int, int>> spans;
  // Going up, the sides enter and leave the solid by turns. Above and below a hole there are four
  // crossings, which make two spans with the hole between them.
  for (size_t i = 0; i + 1 < crossing.size(); i += 2) spans.emplace_back(crossing[i], crossing[i + 1]);
  return spans;
}

}  // namespace

Pieces FlipcodeDecomposer::ConvexPartition(const Vertices& outline) {
  return ClipEars(outline, EarChoice::first);
}

Pieces EarclipDecomposer::ConvexPartition(const Vertices& outline) {
  return ClipEars(outline, EarChoice::best);
}

Pieces CDTDecomposer::ConvexPartition(const Vertices& outline) {
  Pieces triangles = ClipEars(outline, EarChoice::first);
  for (bool flipped = true; flipped;) {
    flipped = false;
    for (auto a = triangles.begin(); a != triangles.end(); ++a) {
      for (auto b = a + 1; b != triangles.end(); ++b) {
        // Pairs without a common side give nothing, so sides of the outline are never flipped.
        const std::optional<Vertices> quad = Merged(*a, *b);
        if (!quad || !WantsOtherDiagonal(*quad)) continue;
        *a = Stretch(*quad, 1, 3);
        *b = Stretch(*quad, 3, 1);
        // A flip gives both triangles new sides, so pairs already passed must be looked at again
        // in another round.
        flipped = true;
      }
    }
  }
  return triangles;
}

Pieces BayazitDecomposer::ConvexPartition(const Vertices& outline) {
  Pieces pieces;
  if (const Vertices ring = SingleRing(outline); ring.Count() >= 3) CutUntilConvex(ring, pieces);
  return pieces;
}

Pieces SeidelDecomposer::ConvexPartition(const Vertices& outline) {
  const std::vector<Segment> sides = LineTools::Boundary(outline);
  std::vector<FP> stops;
  for (const Segment& side : sides) stops.push_back(side.from.x);
  std::ranges::sort(stops);

  // A trapezoid reaches over all the strips in which it keeps its floor and its ceiling.
  std::vector<std::tuple<std::pair<int, int>, FP, FP>> trapezoids;
  for (size_t i = 1; i < stops.size(); ++i) {
    // Corners straight above each other leave a strip without width. In the others no side begins
    // or ends, so the order of the sides at the middle holds for the whole strip.
    if (stops[i - 1] == stops[i]) continue;
    for (const auto& span : SolidSpans(sides, (stops[i - 1] + stops[i]) / 2)) {
      // The right edge must meet this strip, or the trapezoid ended earlier and a new one is due.
      const auto open = std::ranges::find_if(trapezoids, [&](const auto& trapezoid) {
        return std::get<0>(trapezoid) == span && std::get<2>(trapezoid) == stops[i - 1];
      });
      if (open == trapezoids.end()) {
        trapezoids.emplace_back(span, stops[i - 1], stops[i]);
      } else {
        std::get<2>(*open) = stops[i];
      }
    }
  }

  Pieces pieces;
  for (const auto& [span, left, right] : trapezoids) {
    const Segment floor = sides[span.first];
    const Segment ceiling = sides[span.second];
    // Floor from left to right, then ceiling back, is counter-clockwise. Where the two meet at one
    // end, two points coincide and a triangle is left.
    const Vertices piece = SimplifyTools::CollinearSimplify(
        {PointAt(floor, left), PointAt(floor, right), PointAt(ceiling, right), PointAt(ceiling, left)});
    if (piece.Count() >= 3) pieces.push_back(piece);
  }
  return pieces;
}

Pieces Triangulate::ConvexPartition(const Vertices& outline, TriangulationAlgorithm algorithm) {
  // The enum's value is the index, so the order here must match the order of
  // TriangulationAlgorithm.
  constexpr Pieces (*kDecomposers[])(const Vertices&) = {
      EarclipDecomposer::ConvexPartition, BayazitDecomposer::ConvexPartition,
      FlipcodeDecomposer::ConvexPartition, SeidelDecomposer::ConvexPartition, CDTDecomposer::ConvexPartition};
  Pieces pieces = kDecomposers[static_cast<int>(algorithm)](outline);
  // Pieces that would not make a valid polygon are dropped, so the result may cover a little less
  // than the outline.
  std::erase_if(pieces, [](const Vertices& piece) { return piece.CheckPolygon() != PolygonError::NoError; });
  return pieces;
}

Pieces SimpleCombiner::PolygonizeTriangles(Pieces pieces) {
  for (size_t a = 0; a < pieces.size(); ++a) {
    for (size_t b = a + 1; b < pieces.size(); ++b) {
      const std::optional<Vertices> merged = Merged(pieces[a], pieces[b]);
      if (!merged || merged->Count() > Settings::MaxPolygonVertices) continue;
      // Merging changes the angles just at the two ends of the common side, so these alone can
      // turn inwards.
      if (TurnAt(*merged, 0) < 0 || TurnAt(*merged, pieces[a].Count() - 1) < 0) continue;
      pieces[a] = *merged;
      pieces.erase(pieces.begin() + b);
      // The grown piece may now fit pieces that were passed over, so the search starts again right
      // after a.
      b = a;
    }
  }
  // Straight corners go only now: removed earlier, they would turn two sides into one long side
  // that matches neither neighbour in Merged.
  for (Vertices& piece : pieces) piece = SimplifyTools::CollinearSimplify(piece);
  std::erase_if(pieces, [](const Vertices& piece) { return piece.Count() < 3; });
  return pieces;
}

std::vector<KSVector2> PointGenerator::UniformDistribution(int count, FP size) {
  // Shared by all calls, so each call carries on the sequence where the last one stopped.
  static KSRandom random(0);
  std::vector<KSVector2> points(count);
  for (KSVector2& point : points) {
    point.x = size * (random.NextFP() - FP::Half);
    point.y = size * (random.NextFP() - FP::Half);
  }
  return points;
}

Vertices PolygonGenerator::RandomCircleSweep(FP size, int count) {
  static KSRandom random(0);
  Vertices outline;
  for (int i = 0; i < count; ++i) {
    // The radius runs from a tenth to a half of size; a draw of 0.5 gives 0.3 of it. The angle
    // grows by equal steps, so from three points on the outline runs counter-clockwise around the
    // origin without crossing itself.
    const FP radius = size * (FP::One + FP(4) * random.NextFP()) / 10;
    outline.push_back(MathUtils::Mul(Rot(FP::PiTimes2 * i / count), KSVector2(radius, 0)));
  }
  return outline;
}

}  // namespace lumen::Keelson::Physics2D
