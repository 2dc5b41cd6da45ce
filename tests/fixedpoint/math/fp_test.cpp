/*
 * Holds a 64-bit fixed point type, whose raw value counts steps of 1/2^32, against step-by-step
 * reference rules and against numbers written out in full. Two helpers supply raw operands: the
 * neighbours of every power of two, and a million random pairs. They stop at the first pair that a
 * check rejects, so a failure names its operands. Later tests cover saturation, conversions,
 * texts, the tables behind the trigonometric functions, and interpolation.
 */
#include "fixedpoint/math/fp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <numeric>
#include <random>
#include <vector>

#include "fixedpoint/math/lookup_tables.h"
#include "fixedpoint/math/math_helper.h"
#include "fixedpoint/math/step_by_step.h"

namespace lumen::Keelson {
namespace {

namespace rules = test::step_by_step;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kOne = rules::kOne;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

FP Raw(int64_t raw) { return FP::FromRaw(raw); }

// A value, the raw value it must have, and the line that says so.
struct Case {
  FP value;
  int64_t raw;
  // Filled in where a `Case` is written, so a failure names the line in the list and not this one.
  int line = __builtin_LINE();
};

void ExpectRaw(std::initializer_list<Case> cases) {
  int index = 0;
  for (const Case& c : cases)
    EXPECT_EQ(c.value.RawValue(), c.raw) << "case " << index++ << ", line " << c.line;
}

// Every power of two and its neighbours, with both signs.
std::vector<int64_t> BoundaryValues() {
  std::vector<int64_t> values;
  for (int bit = 0; bit < 64; ++bit) {
    for (const int64_t offset : {-kOne, int64_t{-2}, int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2}, kOne}) {
      // The sum wraps in unsigned arithmetic, where overflow is defined: bit 0 with offset -2
      // reads as -1 once signed. Bit 0 with offset -1 gives 0, so divisions by zero are among the
      // pairs.
      const uint64_t bits = (uint64_t{1} << bit) + offset;
      values.insert(values.end(), {static_cast<int64_t>(bits), static_cast<int64_t>(0 - bits)});
    }
  }
  return values;
}

testing::AssertionResult FollowsTheRules(int64_t a, int64_t b) {
  const auto fail = [&](const char* what) {
    return testing::AssertionFailure() << what << " of " << a << ", " << b;
  };
  if ((Raw(a) * Raw(b)).RawValue() != rules::Product(a, b)) return fail("product");
  if ((Raw(a) / Raw(b)).RawValue() != rules::Quotient(a, b)) return fail("quotient");
  // `~a` equals `-a - 1`, so -1 becomes 0 and the lowest value becomes the highest, where `-a`
  // would overflow. `Sqrt` throws for a negative operand.
  const int64_t positive = a < 0 ? ~a : a;
  if (FP::Sqrt(Raw(positive)).RawValue() != rules::Root(positive)) return fail("root");
  return testing::AssertionSuccess();
}

// The first pair of boundary values for which `check` fails, if any.
template <typename Check>
testing::AssertionResult HoldsForBoundaryPairs(Check check) {
  const auto values = BoundaryValues();
  for (const int64_t a : values) {
    for (const int64_t b : values) {
      if (testing::AssertionResult result = check(a, b); !result) return result;
    }
  }
  return testing::AssertionSuccess();
}

// The first of a million operand pairs of every size, the same ones each run, for which `check` fails.
template <typename Check>
testing::AssertionResult HoldsForAMillionOperandPairs(Check check) {
  std::mt19937_64 random(1);
  const auto operand = [&] {
    const auto bits = static_cast<int64_t>(random());
    // Shifting by 0 to 63 bits spreads the sizes: a shift of 60 leaves values from -8 to 7.
    // Without it nearly all operands would be huge.
    return bits >> (random() % 64);
  };
  for (int i = 0; i < 1'000'000; ++i) {
    // Drawn in a statement of its own, because the order in which arguments are evaluated is left
    // open and the pairs could differ between compilers.
    const int64_t a = operand();
    if (testing::AssertionResult result = check(a, operand()); !result) return result;
  }
  return testing::AssertionSuccess();
}

TEST(FP, FollowsTheStepByStepRulesOnBoundaryValues) { EXPECT_TRUE(HoldsForBoundaryPairs(FollowsTheRules)); }

TEST(FP, FollowsTheStepByStepRulesOnAMillionOperandsOfEverySize) {
  EXPECT_TRUE(HoldsForAMillionOperandPairs(FollowsTheRules));
}

#ifdef __SIZEOF_INT128__
// The portable form is what 32-bit phones run; here it is held against the 128-bit one that it stands in for.
testing::AssertionResult FormsAgree(int64_t a, int64_t b) {
  const auto fail = [&](const char* what) {
    return testing::AssertionFailure() << what << " of " << a << ", " << b;
  };
  const fp_wide::Product portable = fp_wide::Portable::Multiply(a, b),
                         native = fp_wide::Native::Multiply(a, b);
  if (portable.high != native.high || portable.low != native.low) return fail("wide product");
  if (FP::RawProduct<fp_wide::Portable>(a, b) != FP::RawProduct<fp_wide::Native>(a, b))
    return fail("product");
  if (FP::RawQuotient<fp_wide::Portable>(a, b) != FP::RawQuotient<fp_wide::Native>(a, b))
    return fail("quotient");
  // Setting the lowest bit keeps the divisor from being 0. The remainder then keeps `high` below
  // the divisor, so the quotient of the 128-bit value fits 64 bits.
  const uint64_t divisor = static_cast<uint64_t>(b) | 1;
  const uint64_t high = static_cast<uint64_t>(a) % divisor;
  if (fp_wide::Portable::Divide(high, static_cast<uint64_t>(b), divisor) !=
      fp_wide::Native::Divide(high, static_cast<uint64_t>(b), divisor))
    return fail("wide quotient");
  return testing::AssertionSuccess();
}

TEST(FP, BothFormsOfTheWideArithmeticAgreeOnBoundaryValuesAndAMillionOperands) {
  EXPECT_TRUE(HoldsForBoundaryPairs(FormsAgree));
  EXPECT_TRUE(HoldsForAMillionOperandPairs(FormsAgree));
}
#endif

TEST(FP, RootsRoundLikeTheRulesNextToATie) {
  std::mt19937_64 random(2);
  for (int i = 0; i < 100'000; ++i) {
    // Shifts of 17 to 32 keep the root's raw value r under 2^47, so r² / 2^32 stays below 2^62 and
    // `FastMul`, which does not saturate, cannot wrap.
    const FP root = Raw(static_cast<int64_t>(random() >> (17 + i % 16)));
    // The tie between r and r + 1 lies at (r + 1/2)² = r(r + 1) + 1/4, so this raw value and the
    // next lie beside it, where a wrong rounding shows first.
    const int64_t nearTie = FP::FastMul(root, root + Raw(1)).RawValue();
    for (const int64_t raw : {nearTie, nearTie + 1})
      ASSERT_EQ(FP::Sqrt(Raw(raw)).RawValue(), rules::Root(raw)) << raw;
  }
}

TEST(FP, Constants) {
  // Decimal constants are rounded: 0.1 · 2^32 is 429496729.6 and becomes 429496730. `ToDegrees(1)`
  // lies ten raw steps below `Rad2Deg`, so swapping one for the other changes results.
  ExpectRaw({{FP::EN1, 429496730},
             {FP::EN3, 4294967},
             {FP::EN8, 43},
             {FP::Deg2Rad, 74961321},
             {FP::Rad2Deg, 246083499217},
             {FP::PiInv, FP::FromDecimal("0.3183098861837906715377675267").RawValue()},
             {FP::PiOver2Inv, FP::FromDecimal("0.6366197723675813430755350535").RawValue()},
             {MathHelper::E, 11674931554},
             {MathHelper::Log10E, 1865280640},
             {MathHelper::Log2E, 6196327936},
             {MathHelper::TwoPi, 26986075408},
             {MathHelper::ToDegrees(1), 246083499207},
             {MathHelper::ToRadians(1), 74961320}});
}

TEST(FP, SaturatesAndNeverTraps) {
  const FP big = 1 << 30;
  // Whole parts reach from -2^31 to 2^31 - 1, so 2^30 + 2^30 is one too many and sticks at the
  // top. Sums stop at the very ends, products a step or two inside them. `FastAdd` and `FastMul`
  // wrap instead: 2^30 · 4 is 2^64 raw, which leaves 0. The lowest value modulo -1 is a case of
  // its own, because the plain integer remainder overflows there.
  ExpectRaw({{big + big, kMax},
             {-big - big - big, kMin},
             {0 - Raw(kMin), kMax},
             {Raw(kMin) + Raw(-1), kMin},
             {big * 4, kMax - 1},
             {big * -4, kMin + 2},
             {-Raw(kMin), kMax - 1},
             {FP::Abs(Raw(kMin)), kMax - 1},
             {FP::FastAbs(Raw(kMin)), kMin},
             {FP::FastAdd(big, big), kMin},
             {FP::FastMul(big, 4), 0},
             {FP(-5) / 0, -kOne},
             {FP(7) % 0, 7 * kOne},
             {FP(-7) % 2, -kOne},
             {Raw(kMin) % Raw(-1), 0},
             {FP::FastMod(Raw(kMin), Raw(-1)), 0}});
}

TEST(FP, RoundsAndConverts) {
  // The product -2^-64 comes out as -1 raw, not 0. `Round` sends ties to the even number, and one
  // raw step above 2.5 is enough to reach 3. The double 0.1 is cut off toward zero, to 429496729,
  // unlike the rounded constant `EN1`.
  ExpectRaw({{Raw(1) * Raw(-1), -1},
             {FP::Round(2.5), 2 * kOne},
             {FP::Round(3.5), 4 * kOne},
             {FP::Round(-2.5), -2 * kOne},
             {FP::Round(Raw(0x280000001)), 3 * kOne},
             {FP::Ceiling(-2.5), -2 * kOne},
             {FP::Ceiling(3), 3 * kOne},
             {FP::Floor(-2.5), -3 * kOne},
             {0.1f, 429496736},
             {0.1, 429496729},
             {-0.1, -429496729},
             {std::nan(""), 0},
             {1e300, kMax},
             {1e10, kMax},
             {-1e10, kMin},
             {kInfinity, kMax},
             {-kInfinity, kMin}});
  EXPECT_EQ(FP(-0.5).AsLong(), -1);
  // Through a double this would round twice and land on the float below.
  EXPECT_EQ(Raw((int64_t{1} << 60) + (int64_t{1} << 36) + 1).AsFloat(), 0x1.000002p28f);
}

// Writes numbers as much of Europe does.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(FP, TextsIgnoreTheLocale) {
  // The locale owns the facet made with `new` and deletes it. The `EXPECT` checks below do not
  // leave the test on failure, so the old locale is put back in any case.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  EXPECT_EQ(FP::Pi.ToString(), "3.141593");
  EXPECT_EQ(Raw(1).ToString(), "2.328306E-10");
  // With the grouping of the global locale this would read -1.234.567.
  EXPECT_EQ(FP(-1234567).ToString(), "-1234567");
  EXPECT_EQ(FP(10'000'000).ToString(), "1E+07");
  EXPECT_EQ(FP(-2.5).ToShortString(), "-2.5");
  EXPECT_EQ(FP::Miness.OnBeforeSerialize(), "-4294967296");
  EXPECT_EQ(Raw(-1).AsDecimal(), "-0.00000000023283064365386962890625");
  std::locale::global(before);
}

TEST(FP, TextsReadBackExactly) {
  for (const int64_t raw : BoundaryValues()) {
    FP stored;
    stored.OnAfterDeserialize(Raw(raw).OnBeforeSerialize());
    EXPECT_EQ(stored.RawValue(), raw);
    EXPECT_EQ(FP::FromDecimal(Raw(raw).AsDecimal()).RawValue(), raw);
  }
}

TEST(FP, ABadStoredTextLeavesTheValueAlone) {
  FP value;
  // Space around the number and a plus sign are accepted. The digits are the raw value, so this
  // stores 12 steps of 1/2^32, not the number 12.
  value.OnAfterDeserialize(" +12\n");
  value.OnAfterDeserialize("");
  for (const char* text : {" ", "1.5", "1,000", "+-3", "x"}) {
    EXPECT_THROW(value.OnAfterDeserialize(text), std::invalid_argument) << text;
  }
  // One more than the highest raw value. The 12 from above has to outlast all these refusals.
  EXPECT_THROW(value.OnAfterDeserialize("9223372036854775808"), std::out_of_range);
  EXPECT_EQ(value.RawValue(), 12);
}

TEST(FPFunctions, TablesHoldTheAgreedEntries) {
  const auto sum = [](std::span<const int64_t> table) {
    return std::accumulate(table.begin(), table.end(), 0L);
  };
  EXPECT_EQ(sum(SinLut()), 562948228687200);
  EXPECT_EQ(sum(AcosLut()), 884277006983694);
  // The last entry is the largest `int64_t` and would overflow the sum, so it is checked by
  // itself.
  EXPECT_EQ(sum(TanLut().first(LUT_SIZE - 1)), 6958413738556463);
  EXPECT_EQ(TanLut().back(), kMax);
}

TEST(FPFunctions, KnownValues) {
  // These numbers pin what the functions return, approximation included: the sine of 30 degrees is
  // 9459 raw steps above one half, about 2.2e-6.
  ExpectRaw({{FP::Sqrt(2), 6074001000},
             {FP::Sqrt(Raw(1)), 65536},
             {FP::Sin(FP::PiOver2), kOne},
             {FP::Sin(-FP::PiOver2), -kOne},
             {FP::Sin(FP::Pi), 0},
             {FP::Sin(30 * FP::Deg2Rad), 2147493107},
             {FP::Cos(0), kOne},
             {FP::FastCos(0), kOne},
             {FP::Acos(1), 0},
             {FP::Acos(-1), FP::Pi.RawValue()},
             {FP::Atan2(0, 0), 0},
             {FP::Atan2(-1, 0), -FP::PiOver2.RawValue()},
             {FP::Atan2(0, -1), FP::Pi.RawValue()},
             {FP::Atan2(1, 1), 3391075653},
             {FP::Atan2(-1, -1), -10101962051}});
  EXPECT_NEAR(FP::Acos(0.5).AsDouble(), 1.0471892, 1e-7);
  EXPECT_THROW(FP::Sqrt(Raw(-1)), std::out_of_range);
}

TEST(FPFunctions, StayCloseToTheRealFunctionsInEveryQuadrant) {
  for (double x = -10; x < 10; x += 0.0137) {
    EXPECT_NEAR(FP::Sin(x).AsDouble(), std::sin(x), 4e-6) << x;
    EXPECT_NEAR(FP::Cos(x).AsDouble(), std::cos(x), 4e-6) << x;
    EXPECT_NEAR(FP::FastSin(x).AsDouble(), std::sin(x), 2e-5) << x;
    EXPECT_NEAR(FP::FastCos(x).AsDouble(), std::cos(x), 2e-5) << x;
    // x / 11 stays between -1 and 1, the range that the arc sine accepts.
    EXPECT_NEAR(FP::Asin(x / 11).AsDouble(), std::asin(x / 11), 3e-5) << x;
    EXPECT_NEAR(FP::Atan2(std::sin(x), std::cos(x)).AsDouble(), std::atan2(std::sin(x), std::cos(x)), 5e-3)
        << x;
    // Near its poles the tangent is so steep that a tiny difference in the angle would exceed the
    // bound.
    if (std::abs(std::tan(x)) > 20) continue;
    EXPECT_NEAR(FP::Tan(x).AsDouble(), std::tan(x), 1e-5) << x;
  }
}

TEST(FPFunctions, NoArgumentReadsOutsideATable) {
  auto values = BoundaryValues();
  for (const FP angle : {FP::PiOver2, FP::Pi, FP::PiTimes2, FP(10431), FP(20861)}) {
    for (const int offset : {-1, 0, 1}) {
      values.insert(values.end(), {angle.RawValue() + offset, offset - angle.RawValue()});
    }
  }
  for (const int64_t raw : values) {
    const FP x = Raw(raw);
    for (const auto function : {FP::Sin, FP::Cos, FP::FastSin, FP::FastCos}) {
      EXPECT_TRUE(FP::Abs(function(x)) <= FP::One) << raw;
    }
    // The tangent has no bound to compare with; the call is made for the table entry it reads.
    FP::Tan(x);
    // `Abs` saturates, so even the lowest raw value counts as above 1. Arguments outside -1 to 1
    // must give the same result as the nearer end.
    if (FP::Abs(x) <= FP::One) continue;
    EXPECT_TRUE(FP::Acos(x) == (x > 0 ? FP::Zero : FP::Pi)) << raw;
    EXPECT_TRUE(FP::Asin(x) == (x > 0 ? FP::PiOver2 : -FP::PiOver2)) << raw;
  }
}

TEST(MathHelper, InterpolatesAndWraps) {
  // With 10 as the lower bound and 0 as the upper, the lower one wins. Both splines follow the
  // cubes, so halfway between 1 and 2 they give 1.5³ = 3.375. `SmoothStep` turns 0.25 into 3/16 -
  // 1/32 = 5/32, which makes 5 of 32, and treats 7 as 1. `WrapAngle` takes turns off 4 and 7 that
  // differ by 2048 raw steps, so one constant for the full turn would not reproduce both.
  ExpectRaw({{KSMath::Clamp(5, 10, 0), 10 * kOne},
             {MathHelper::Barycentric(1, 3, 9, 0.5, 0.25), 4 * kOne},
             {MathHelper::CatmullRom(0, 1, 8, 27, 0.5), FP(3.375).RawValue()},
             {MathHelper::Hermite(1, 3, 8, 12, 0.5), FP(3.375).RawValue()},
             {MathHelper::SmoothStep(0, 32, 0.25), 5 * kOne},
             {MathHelper::SmoothStep(0, 32, 7), 32 * kOne},
             {MathHelper::WrapAngle(4), 4 * kOne - 26986074112},
             {MathHelper::WrapAngle(-3.14159298f), 26986074112 - 13493039104},
             {MathHelper::WrapAngle(7), 7 * kOne - 26986076160}});
}

}  // namespace
}  // namespace lumen::Keelson
