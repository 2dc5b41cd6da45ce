#include "fixedpoint/physics3d/convex_tests.h"

#include <array>

namespace lumen::Keelson::Physics3D {
namespace {

// A point of the difference of two sets, which holds the origin exactly when they overlap.
struct Difference {
  KSVector onFirst;
  KSVector onSecond;

  KSVector Point() const { return onSecond - onFirst; }
};

Difference Farthest(const PosedConvex& first, const PosedConvex& second, const KSVector& direction) {
  return {first.Support(-direction), second.Support(direction)};
}

// A triangle on the difference's surface through which the ray from an inner point to the origin leaves.
class Portal {
 public:
  Portal(const PosedConvex& first, const PosedConvex& second)
      : first_(first), second_(second), inner_{first.Center(), second.Center()} {
    if (inner_.Point() == KSVector::zero) inner_.onSecond.x += FP::EN4;
  }

  std::optional<Touch> Find() {
    const KSVector ray = Unit(-inner_.Point());
    if (!Reach(0, ray)) return std::nullopt;
    const KSVector aside = Corner(0) % inner_.Point();
    // The first point lies right on the ray, as with two spheres.
    if (Length(aside) < FP::EN6) {
      return TouchAt((corners_[0].onFirst + corners_[0].onSecond) * FP::Half, ray, Corner(0) * ray);
    }
    if (!Reach(1, Unit(aside)) || !EncloseRay()) return std::nullopt;
    return Refine();
  }

 private:
  KSVector Corner(int i) const { return corners_[i].Point(); }

  // False when the difference ends before the origin in that direction.
  bool Reach(int corner, const KSVector& direction) {
    corners_[corner] = Farthest(first_, second_, direction);
    return Corner(corner) * direction > 0;
  }

  KSVector NormalBesideFirstSide() const {
    return Unit((Corner(0) - inner_.Point()) % (Corner(1) - inner_.Point()));
  }

  bool EncloseRay() {
    if (NormalBesideFirstSide() * inner_.Point() > 0) std::swap(corners_[0], corners_[1]);
    for (int i = 0; i < MPRCollide::MaximumIterations; ++i) {
      if (!Reach(2, NormalBesideFirstSide())) return false;
      if ((Corner(0) % Corner(2)) * inner_.Point() < 0) {
        corners_[1] = corners_[2];
      } else if ((Corner(2) % Corner(1)) * inner_.Point() < 0) {
        corners_[0] = corners_[2];
      } else {
        return true;
      }
    }
    return false;
  }

  // Moves the portal out to the surface.
  std::optional<Touch> Refine() {
    for (int i = 1;; ++i) {
      const KSVector normal = Unit((Corner(1) - Corner(0)) % (Corner(2) - Corner(0)));
      const Difference beyond = Farthest(first_, second_, normal);
      const FP reach = beyond.Point() * normal;
      if (reach <= 0) return std::nullopt;
      if (reach - Corner(2) * normal <= MPRCollide::CollideEpsilon || i == MPRCollide::MaximumIterations) {
        return Corner(2) * normal >= 0 ? std::optional(TouchAt(SharedPoint(), normal, reach)) : std::nullopt;
      }
      corners_[CornerToReplace(beyond.Point())] = beyond;
    }
  }

  // The one without which the ray still passes through the portal.
  int CornerToReplace(const KSVector& point) const {
    const KSVector divider = point % inner_.Point();
    if (Corner(0) * divider >= 0) return Corner(1) * divider >= 0 ? 0 : 2;
    return Corner(2) * divider >= 0 ? 1 : 0;
  }

  // The mix of the inner point and the corners that gives the origin names a point that both sets hold.
  KSVector SharedPoint() const {
    const KSVector inner = inner_.Point();
    const std::pair<const Difference&, FP> weights[] = {{inner_, (Corner(0) % Corner(1)) * Corner(2)},
                                                        {corners_[0], (Corner(2) % Corner(1)) * inner},
                                                        {corners_[1], (Corner(0) % Corner(2)) * inner},
                                                        {corners_[2], (Corner(1) % Corner(0)) * inner}};
    KSVector mean = corners_[0].onSecond;
    FP total;
    for (const auto& [point, weight] : weights) {
      if (weight <= 0) continue;
      total += weight;
      mean += ((point.onFirst + point.onSecond) * FP::Half - mean) * (weight / total);
    }
    return mean;
  }

  // Moves the point along the normal onto each surface.
  Touch TouchAt(const KSVector& point, const KSVector& normal, FP penetration) const {
    const Difference deepest = Farthest(first_, second_, normal);
    return {point + normal * ((deepest.onFirst - point) * normal),
            point + normal * ((deepest.onSecond - point) * normal), normal, penetration};
  }

  const PosedConvex& first_;
  const PosedConvex& second_;
  Difference inner_;
  std::array<Difference, 3> corners_;
};

// Up to four points of a difference.
struct Simplex {
  // Drops the points that are not needed for the nearest one to the origin, and answers that.
  Difference Reduce() {
    if (const std::optional<Difference> inside = Project()) return *inside;
    std::optional<std::pair<Simplex, Difference>> best;
    for (int dropped = 0; dropped < count; ++dropped) {
      Simplex face = *this;
      face.points[dropped] = face.points[--face.count];
      const Difference nearest = face.Reduce();
      if (!best || Length(nearest.Point()) < Length(best->second.Point())) best = {face, nearest};
    }
    *this = best->first;
    return best->second;
  }

  // The origin's foot on the line, plane or space that the points span, if it lies between them.
  std::optional<Difference> Project() const {
    std::array<KSVector, 3> edges;
    std::array<KSVector, 3> axes;
    for (int i = 0; i + 1 < count; ++i) {
      KSVector rest = edges[i] = points[i + 1].Point() - points[0].Point();
      for (int j = 0; j < i; ++j) rest -= axes[j] * (rest * axes[j]);
      if (Length(rest) < FP::EN6) return std::nullopt;
      axes[i] = Unit(rest);
    }
    Difference foot = points[0];
    FP total;
    for (int i = count - 2; i >= 0; --i) {
      const FP share = -(foot.Point() * axes[i]) / (edges[i] * axes[i]);
      if (share < 0 || (total += share) > 1) return std::nullopt;
      foot.onFirst += (points[i + 1].onFirst - points[0].onFirst) * share;
      foot.onSecond += (points[i + 1].onSecond - points[0].onSecond) * share;
    }
    return foot;
  }

  Difference Add(const Difference& point) {
    points[count++] = point;
    return Reduce();
  }
  bool HoldsOrigin() const { return count == 4; }

  std::array<Difference, 4> points;
  int count = 0;
};

constexpr FP kConverged = FP::EN4;

}  // namespace

std::optional<Touch> MPRCollide::Detect(const PosedConvex& first, const PosedConvex& second) {
  return Portal(first, second).Find();
}

std::optional<Touch> GJKCollide::ClosestPoints(const PosedConvex& first, const PosedConvex& second) {
  Simplex simplex;
  Difference nearest = simplex.Add(Farthest(first, second, Unit(first.Center() - second.Center())));
  for (int i = 0; i < MaxIterations && !simplex.HoldsOrigin(); ++i) {
    const KSVector inward = Unit(-nearest.Point());
    const Difference next = Farthest(first, second, inward);
    if ((next.Point() - nearest.Point()) * inward < kConverged) break;
    nearest = simplex.Add(next);
  }
  const FP distance = Length(nearest.Point());
  if (simplex.HoldsOrigin() || distance < kConverged) return std::nullopt;
  return Touch{nearest.onFirst, nearest.onSecond, Unit(-nearest.Point()), -distance};
}

// Advances along the ray from one separating plane to the next, until the gap has closed.
std::optional<RayHit> GJKCollide::Raycast(const PosedConvex& target, const KSVector& origin,
                                          const KSVector& direction) {
  constexpr FP kWidestHit = FP::EN2;
  RayHit hit;
  Simplex simplex;
  KSVector place = origin;
  KSVector gap = place - target.Center();
  for (int i = 0; i < MaxIterations && Length(gap) > kConverged && !simplex.HoldsOrigin(); ++i) {
    const KSVector outward = Unit(gap);
    const KSVector surface = target.Support(outward);
    if (const FP clearance = (place - surface) * outward; clearance > 0) {
      const FP approach = -(direction * outward);
      if (approach < FP::EN6) return std::nullopt;
      hit = {outward, hit.fraction + clearance / approach};
      place = origin + direction * hit.fraction;
      for (Difference& point : simplex.points) point.onSecond = place;
    }
    gap = simplex.Add({surface, place}).Point();
  }
  return Length(gap) <= kWidestHit ? std::optional(hit) : std::nullopt;
}

}  // namespace lumen::Keelson::Physics3D
