/*
 * Finds the closest points of two convex point sets with the GJK algorithm. ComputeDistance takes
 * up the simplex left in the cache, and Approach then reduces it to the part nearest the origin
 * and adds the next point in that direction, until it encloses the origin or nothing new turns up.
 * The weights from the last reduction give the two closest points, and radii are allowed for at
 * the very end. The call counters add up over all calls.
 */
#include "fixedpoint/physics2d/distance.h"

#include <algorithm>

#include "fixedpoint/physics2d/settings.h"
#include "fixedpoint/physics2d/shape.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

constexpr int kMaxIterations = 20;

// A point of each proxy and their difference W, with its weight A in the closest point.
struct SimplexVertex {
  int IndexA = 0;
  int IndexB = 0;
  KSVector2 WA;
  KSVector2 WB;
  KSVector2 W;
  FP A = 1;
};

SimplexVertex VertexOf(const DistanceInput& input, int indexA, int indexB) {
  const KSVector2 onA = Mul(input.TransformA, input.ProxyA.Vertices[indexA]);
  const KSVector2 onB = Mul(input.TransformB, input.ProxyB.Vertices[indexB]);
  return {indexA, indexB, onA, onB, onB - onA};
}

// The weights, not yet scaled to a sum of 1, of two ends in the point of their line nearest the origin.
struct LineWeights {
  FP first;
  FP second;

  // For a = (-1, 2) and b = (3, 2) the weights are 12 and 4, scaled 0.75 and 0.25, and the nearest
  // point is (0, 2). A weight at or below zero means that the other end is nearest.
  LineWeights(KSVector2 a, KSVector2 b) : first(Dot(b, b - a)), second(-Dot(a, b - a)) {}
  bool Between() const { return first > 0 && second > 0; }
};

// Up to three differences between the proxies' points. The proxies overlap when it encloses the origin.
class Simplex {
 public:
  Simplex(const SimplexCache& cache, const DistanceInput& input) : count_(cache.Count) {
    for (int i = 0; i < count_; ++i) vertices_[i] = VertexOf(input, cache.IndexA[i], cache.IndexB[i]);
    if (count_ > 1) {
      const FP metric = Metric();
      // The proxies may have turned since the indices were cached. A simplex less than half or
      // more than twice its former size, or too flat, is dropped for a fresh start.
      const bool stale = metric < FP::Half * cache.Metric || metric > FP(2) * cache.Metric;
      if (stale || metric < Settings::Epsilon) count_ = 0;
    }
    if (count_ == 0) Add(VertexOf(input, 0, 0));
  }

  void Add(const SimplexVertex& vertex) { vertices_[count_++] = vertex; }
  bool EnclosesOrigin() const { return count_ == 3; }

  bool Holds(int indexA, int indexB) const {
    return std::any_of(vertices_.begin(), vertices_.begin() + count_,
                       [=](const SimplexVertex& v) { return v.IndexA == indexA && v.IndexB == indexB; });
  }

  // Keeps only the corner, side or area that is nearest the origin.
  void Reduce() {
    if (count_ == 2) Solve2();
    if (count_ == 3) Solve3();
  }

  KSVector2 GetSearchDirection() const {
    if (count_ == 1) return -vertices_[0].W;
    const KSVector2 side = vertices_[1].W - vertices_[0].W;
    // Square to the side and toward the origin. Its length is the side's, so it does not fade as
    // the side nears the origin.
    return Cross(side, -vertices_[0].W) > 0 ? -RightOf(side) : RightOf(side);
  }

  void GetWitnessPoints(KSVector2& pointA, KSVector2& pointB) const {
    pointA = pointB = KSVector2::zero;
    for (int i = 0; i < count_; ++i) {
      pointA += vertices_[i].A * vertices_[i].WA;
      pointB += vertices_[i].A * vertices_[i].WB;
    }
    // Both sums should be the same point here; copying it makes the distance exactly zero in spite
    // of rounding.
    if (EnclosesOrigin()) pointB = pointA;
  }

  void WriteCache(SimplexCache& cache) const {
    cache.Metric = Metric();
    cache.Count = count_;
    for (int i = 0; i < count_; ++i) {
      cache.IndexA[i] = vertices_[i].IndexA;
      cache.IndexB[i] = vertices_[i].IndexB;
    }
  }

 private:
  // A length or an area, by which a cached simplex is judged to be still of use.
  FP Metric() const {
    if (count_ == 2) return KSVector2::Distance(vertices_[0].W, vertices_[1].W);
    return count_ == 3 ? Area(vertices_[0].W, vertices_[1].W, vertices_[2].W) : FP::Zero;
  }

  void KeepCorner(int index) {
    vertices_[0] = vertices_[index];
    vertices_[0].A = 1;
    count_ = 1;
  }

  void KeepSide(int first, int second, LineWeights weights) {
    // Works in place because `first` is below `second`, so what is overwritten here is not needed
    // on the next line.
    vertices_[0] = vertices_[first];
    vertices_[1] = vertices_[second];
    vertices_[0].A = weights.first / (weights.first + weights.second);
    vertices_[1].A = FP::One - vertices_[0].A;
    count_ = 2;
  }

  void Solve2() {
    const LineWeights side(vertices_[0].W, vertices_[1].W);
    if (side.Between()) return KeepSide(0, 1, side);
    KeepCorner(side.second <= 0 ? 0 : 1);
  }

  void Solve3() {
    const KSVector2 a = vertices_[0].W, b = vertices_[1].W, c = vertices_[2].W;
    const LineWeights ab(a, b), ac(a, c), bc(b, c);
    if (ab.second <= 0 && ac.second <= 0) return KeepCorner(0);
    if (ab.first <= 0 && bc.second <= 0) return KeepCorner(1);
    if (ac.first <= 0 && bc.first <= 0) return KeepCorner(2);

    // A corner's weight is the area between the origin and the opposite side.
    const FP winding = FP::Sign(Area(a, b, c));
    // With corners (-1, -1), (2, -1) and (-1, 2) each weight is 3, and a third of each corner
    // gives the origin. The winding makes the signs hold for either order, so a weight at or below
    // zero puts the origin on or beyond that corner's opposite side.
    const std::array<FP, 3> weights{winding * Cross(b, c), winding * Cross(c, a), winding * Cross(a, b)};
    if (ab.Between() && weights[2] <= 0) return KeepSide(0, 1, ab);
    if (ac.Between() && weights[1] <= 0) return KeepSide(0, 2, ac);
    if (bc.Between() && weights[0] <= 0) return KeepSide(1, 2, bc);
    for (int i = 0; i < 3; ++i) vertices_[i].A = weights[i] / (weights[0] + weights[1] + weights[2]);
  }

  std::array<SimplexVertex, 3> vertices_;
  int count_;
};

// Takes the simplex toward the origin, and answers how many points that needed.
int Approach(Simplex& simplex, const DistanceInput& input) {
  for (int iterations = 0; iterations < kMaxIterations; ++iterations) {
    // Taken before Reduce, so that a point which it drops is still recognised when it comes back;
    // then no nearer one is left to find.
    const Simplex before = simplex;
    simplex.Reduce();
    if (simplex.EnclosesOrigin()) return iterations;
    const KSVector2 direction = simplex.GetSearchDirection();
    if (direction.LengthSquared() < Settings::EpsilonSqr) return iterations;

    // W is B less A, so a step along the direction needs the farthest point of B along it and of A
    // against it.
    const int indexA = input.ProxyA.GetSupport(MulT(input.TransformA.q, -direction));
    const int indexB = input.ProxyB.GetSupport(MulT(input.TransformB.q, direction));
    if (before.Holds(indexA, indexB)) return iterations + 1;
    simplex.Add(VertexOf(input, indexA, indexB));
  }
  // The last point added still needs its weights.
  simplex.Reduce();
  return kMaxIterations;
}

void ApplyRadii(DistanceOutput& output, FP radiusA, FP radiusB) {
  // With radii 1 and 2 a distance of 5 becomes 2. The second test keeps the difference of two
  // coinciding points from being normalised when the radii are zero.
  if (output.Distance > radiusA + radiusB && output.Distance > Settings::Epsilon) {
    const KSVector2 normal = (output.PointB - output.PointA).normalized();
    output.Distance -= radiusA + radiusB;
    output.PointA += radiusA * normal;
    output.PointB -= radiusB * normal;
  } else {
    output.PointA = output.PointB = Midpoint(output.PointA, output.PointB);
    output.Distance = 0;
  }
}

}  // namespace

void DistanceProxy::Set(const Shape& shape, int index) {
  Vertices = shape.ChildPoints(index);
  Radius = shape._radius;
}

int DistanceProxy::GetSupport(KSVector2 direction) const { return MostAlong(Vertices, direction); }

// A cache with a Count of 0 starts afresh; otherwise its indices must belong to these same two
// proxies.
DistanceOutput Distance::ComputeDistance(SimplexCache& cache, const DistanceInput& input) {
  Simplex simplex(cache, input);
  DistanceOutput output;
  output.Iterations = Approach(simplex, input);
  simplex.GetWitnessPoints(output.PointA, output.PointB);
  output.Distance = KSVector2::Distance(output.PointB, output.PointA);
  simplex.WriteCache(cache);
  if (input.UseRadii) ApplyRadii(output, input.ProxyA.Radius, input.ProxyB.Radius);

  ++GJKCalls;
  GJKIters += output.Iterations;
  GJKMaxIters = std::max(GJKMaxIters, output.Iterations);
  return output;
}

}  // namespace lumen::Keelson::Physics2D
