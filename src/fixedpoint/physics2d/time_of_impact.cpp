#include "fixedpoint/physics2d/time_of_impact.h"

#include <algorithm>
#include <optional>

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

constexpr int kMaxAxes = 20;
constexpr int kMaxRootPasses = 50;

enum class SeparationFunctionType { Points, FaceA, FaceB };

// A point of each proxy.
struct PointPair {
  int indexA = 0;
  int indexB = 0;
};

// The gap between two moving proxies along one axis, as a function of time. The axis joins their closest
// points, or is the normal of the closest face and then turns with it.
class SeparationFunction {
 public:
  SeparationFunction(const SimplexCache& cache, const TOIInput& input, FP t) : input_(input) {
    const Transform xfA = input.SweepA.GetTransform(t), xfB = input.SweepB.GetTransform(t);
    const KSVector2 onA = Mul(xfA, input.ProxyA.Vertices[cache.IndexA[0]]);
    const KSVector2 onB = Mul(xfB, input.ProxyB.Vertices[cache.IndexB[0]]);
    if (cache.Count == 1) {
      _axis = (onB - onA).normalized();
    } else if (cache.IndexA[0] == cache.IndexA[1]) {
      SetFace(SeparationFunctionType::FaceB, input.ProxyB, cache.IndexB, xfB, onA);
    } else {
      SetFace(SeparationFunctionType::FaceA, input.ProxyA, cache.IndexA, xfA, onB);
    }
  }

  // The smallest gap at time t, and the points that have it.
  FP FindMinSeparation(PointPair& deepest, FP t) const {
    const Transform xfA = input_.SweepA.GetTransform(t), xfB = input_.SweepB.GetTransform(t);
    const KSVector2 axis = WorldAxis(xfA, xfB);
    deepest = {input_.ProxyA.GetSupport(MulT(xfA.q, axis)), input_.ProxyB.GetSupport(MulT(xfB.q, -axis))};
    return Gap(deepest, xfA, xfB);
  }

  FP Evaluate(PointPair points, FP t) const {
    return Gap(points, input_.SweepA.GetTransform(t), input_.SweepB.GetTransform(t));
  }

 private:
  void SetFace(SeparationFunctionType type, const DistanceProxy& proxy, const std::array<int, 3>& corners,
               const Transform& xf, KSVector2 outside) {
    const KSVector2 start = proxy.Vertices[corners[0]], end = proxy.Vertices[corners[1]];
    _type = type;
    _localPoint = Midpoint(start, end);
    _axis = RightOf(end - start).normalized();
    if (Dot(outside - Mul(xf, _localPoint), Mul(xf.q, _axis)) < 0) _axis = -_axis;
  }

  // From A toward B.
  KSVector2 WorldAxis(const Transform& xfA, const Transform& xfB) const {
    if (_type == SeparationFunctionType::Points) return _axis;
    return _type == SeparationFunctionType::FaceA ? Mul(xfA.q, _axis) : -Mul(xfB.q, _axis);
  }

  FP Gap(PointPair points, const Transform& xfA, const Transform& xfB) const {
    const KSVector2 onA =
        _type == SeparationFunctionType::FaceA ? _localPoint : input_.ProxyA.Vertices[points.indexA];
    const KSVector2 onB =
        _type == SeparationFunctionType::FaceB ? _localPoint : input_.ProxyB.Vertices[points.indexB];
    return Dot(Mul(xfB, onB) - Mul(xfA, onA), WorldAxis(xfA, xfB));
  }

  const TOIInput& input_;
  SeparationFunctionType _type = SeparationFunctionType::Points;
  KSVector2 _axis;
  KSVector2 _localPoint;
};

// A moment and the gap at that moment.
struct Sample {
  FP t;
  FP gap;
};

// One search for the time of impact. It aims at a slight overlap, so that the contact then counts as
// touching.
class ImpactSearch {
 public:
  explicit ImpactSearch(const TOIInput& input)
      : input_(input),
        target_(std::max(Settings::LinearSlop,
                         input.ProxyA.Radius + input.ProxyB.Radius - FP(3) * Settings::LinearSlop)),
        tolerance_(FP(0.25f) * Settings::LinearSlop) {
    input_.SweepA.Normalize();
    input_.SweepB.Normalize();
  }

  TOIOutput Run() {
    SimplexCache cache;
    for (int axes = 1; axes <= kMaxAxes; ++axes) {
      ++TimeOfImpact::TOIIters;
      TimeOfImpact::TOIMaxIters = std::max(TimeOfImpact::TOIMaxIters, axes);
      const DistanceInput placed{input_.ProxyA, input_.ProxyB, input_.SweepA.GetTransform(safeTime_),
                                 input_.SweepB.GetTransform(safeTime_)};
      const FP distance = Distance::ComputeDistance(cache, placed).Distance;
      if (distance <= 0) return {TOIOutputState::Overlapped, 0};
      if (distance < target_ + tolerance_) return {TOIOutputState::Touching, safeTime_};
      if (const auto result = AdvanceAlong(SeparationFunction(cache, input_, safeTime_))) return *result;
    }
    return {TOIOutputState::Failed, safeTime_};
  }

 private:
  // Moves the safe time as far as this axis allows. Answers nothing when another axis is needed.
  std::optional<TOIOutput> AdvanceAlong(const SeparationFunction& separation) {
    FP endTime = input_.TMax;
    for (int pass = 0; pass < Settings::MaxPolygonVertices; ++pass) {
      PointPair deepest;
      const FP endGap = separation.FindMinSeparation(deepest, endTime);
      if (endGap > target_ + tolerance_) return TOIOutput{TOIOutputState::Seperated, input_.TMax};
      if (endGap > target_ - tolerance_) {
        safeTime_ = endTime;
        break;
      }
      const FP startGap = separation.Evaluate(deepest, safeTime_);
      if (startGap < target_ - tolerance_) return TOIOutput{TOIOutputState::Failed, safeTime_};
      if (startGap <= target_ + tolerance_) return TOIOutput{TOIOutputState::Touching, safeTime_};
      endTime = FindRoot(separation, deepest, {safeTime_, startGap}, {endTime, endGap}).value_or(endTime);
    }
    return std::nullopt;
  }

  // When the gap meets the target. Bisection is sure and the secant is quick, so they take turns.
  std::optional<FP> FindRoot(const SeparationFunction& separation, PointPair points, Sample early,
                             Sample late) const {
    for (int pass = 0; pass < kMaxRootPasses; ++pass) {
      ++TimeOfImpact::TOIRootIters;
      TimeOfImpact::TOIMaxRootIters = std::max(TimeOfImpact::TOIMaxRootIters, pass + 1);
      const FP t = pass % 2 == 0
                       ? FP::Half * (early.t + late.t)
                       : early.t + (target_ - early.gap) * (late.t - early.t) / (late.gap - early.gap);
      const FP gap = separation.Evaluate(points, t);
      if (FP::Abs(gap - target_) < tolerance_) return t;
      (gap > target_ ? early : late) = {t, gap};
    }
    return std::nullopt;
  }

  TOIInput input_;
  const FP target_;
  const FP tolerance_;
  FP safeTime_;  // The shapes do not touch before this.
};

}  // namespace

TOIOutput TimeOfImpact::CalculateTimeOfImpact(const TOIInput& input) {
  ++TOICalls;
  return ImpactSearch(input).Run();
}

}  // namespace lumen::Keelson::Physics2D
