#pragma once

#include <functional>
#include <span>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/ks_vector2.h"

// The engine's small value types. Products round toward minus infinity, so (-a) * b is not -(a * b): here and
// everywhere in the engine, regrouping a formula changes the outcome of shots.
namespace lumen::Keelson::Physics2D {

// A rotation, kept as its sine and cosine.
struct Rot {
  FP s = 0;
  FP c = 1;

  Rot() = default;
  explicit Rot(FP angle) { Set(angle); }

  // A ball that does not turn keeps the angle 0 through every step, so that one is worked out once.
  void Set(FP angle) {
    if (angle == FP::Zero) {
      static const Rot unturned = Of(FP::Zero);
      *this = unturned;
      return;
    }
    *this = Of(angle);
  }
  void SetIdentity() { *this = Rot(); }

 private:
  static Rot Of(FP angle) {
    Rot rot;
    rot.s = FP::Sin(angle);
    rot.c = FP::Cos(angle);
    return rot;
  }
};

// A position and a rotation.
struct Transform {
  KSVector2 p;
  Rot q;

  Transform() = default;
  Transform(KSVector2 position, FP angle) : p(position), q(angle) {}

  void Set(KSVector2 position, FP angle) { *this = Transform(position, angle); }
  void SetIdentity() { *this = Transform(); }
};

namespace MathUtils {

inline FP Dot(KSVector2 a, KSVector2 b) { return KSVector2::Dot(a, b); }
inline FP Cross(KSVector2 a, KSVector2 b) { return a.x * b.y - a.y * b.x; }
inline KSVector2 Cross(KSVector2 v, FP s) { return {s * v.y, -s * v.x}; }
inline KSVector2 Cross(FP s, KSVector2 v) { return {-s * v.y, s * v.x}; }
// The vector turned a quarter clockwise: the outward normal of a counter-clockwise edge.
inline KSVector2 RightOf(KSVector2 v) { return {v.y, -v.x}; }
inline KSVector2 Midpoint(KSVector2 a, KSVector2 b) { return FP::Half * (a + b); }

// Mul goes from local to world coordinates, MulT back.
inline KSVector2 Mul(const Rot& q, KSVector2 v) { return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y}; }
inline KSVector2 MulT(const Rot& q, KSVector2 v) { return {q.c * v.x + q.s * v.y, -q.s * v.x + q.c * v.y}; }
inline KSVector2 Mul(const Transform& xf, KSVector2 v) { return Mul(xf.q, v) + xf.p; }
inline KSVector2 MulT(const Transform& xf, KSVector2 v) { return MulT(xf.q, v - xf.p); }

// Twice the signed area of a triangle; positive when it is counter-clockwise.
inline FP Area(KSVector2 a, KSVector2 b, KSVector2 c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

inline FP Clamp(FP value, FP low, FP high) { return KSMath::Clamp(value, low, high); }

// The index of the vector that reaches farthest along a direction, or against it; the first one on ties.
template <typename Better = std::greater<>>
int MostAlong(std::span<const KSVector2> vectors, KSVector2 direction) {
  int best = 0;
  FP bestReach = Dot(vectors[0], direction);
  for (int i = 1; i < static_cast<int>(vectors.size()); ++i) {
    const FP reach = Dot(vectors[i], direction);
    if (Better()(reach, bestReach)) {
      best = i;
      bestReach = reach;
    }
  }
  return best;
}

inline int LeastAlong(std::span<const KSVector2> vectors, KSVector2 direction) {
  return MostAlong<std::less<>>(vectors, direction);
}

// The transform of a body whose centre of mass, `localCenter` in its own frame, stands at `center`.
inline Transform TransformAbout(KSVector2 center, FP angle, KSVector2 localCenter) {
  Transform xf(center, angle);
  if (localCenter != KSVector2()) xf.p = center - Mul(xf.q, localCenter);
  return xf;
}

}  // namespace MathUtils

// A 2 x 2 matrix, by columns.
struct Mat22 {
  KSVector2 ex;
  KSVector2 ey;

  // The zero matrix when there is no inverse.
  Mat22 Inverse() const {
    FP det = ex.x * ey.y - ey.x * ex.y;
    if (det != 0) det = FP::One / det;
    return {{det * ey.y, -det * ex.y}, {-det * ey.x, det * ex.x}};
  }
};

namespace MathUtils {
inline KSVector2 Mul(const Mat22& m, KSVector2 v) {
  return {m.ex.x * v.x + m.ey.x * v.y, m.ex.y * v.x + m.ey.y * v.y};
}
}  // namespace MathUtils

// The motion of a centre of mass through one step: from C0, A0 at the fraction Alpha0 to C, A at its end.
struct Sweep {
  FP A;
  FP A0;
  FP Alpha0;
  KSVector2 C;
  KSVector2 C0;
  KSVector2 LocalCenter;

  // `beta` runs from 0 at Alpha0 to 1 at the end of the step.
  Transform GetTransform(FP beta) const {
    const FP rest = FP::One - beta;
    return MathUtils::TransformAbout(rest * C0 + beta * C, rest * A0 + beta * A, LocalCenter);
  }

  // Moves the start forward to the fraction `alpha` of the step.
  void Advance(FP alpha) {
    const FP beta = (alpha - Alpha0) / (FP::One - Alpha0);
    C0 = C0 + beta * (C - C0);
    A0 = A0 + beta * (A - A0);
    Alpha0 = alpha;
  }

  // Takes whole turns out of both angles.
  void Normalize() {
    const FP turns = FP::PiTimes2 * FP::Floor(A0 / FP::PiTimes2);
    A0 = A0 - turns;
    A = A - turns;
  }
};

}  // namespace lumen::Keelson::Physics2D
