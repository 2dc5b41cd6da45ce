#include "fixedpoint/math/lookup_tables.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {
namespace {

constexpr int kLast = LUT_SIZE - 1;

double AngleAt(int index) { return index * std::numbers::pi * 0.5 / kLast; }

// The entries come from the C library, and a few of them turn on its very last bit. A machine whose library
// rounds differently would play a different game, so it is stopped here instead.
std::vector<int64_t> BuildTable(double (*function)(int), FP lastEntry, int64_t sumBeforeLast) {
  std::vector<int64_t> table(LUT_SIZE);
  for (int i = 0; i < kLast; ++i) table[i] = FP(function(i)).RawValue();
  if (std::accumulate(table.begin(), table.end(), int64_t{0}) != sumBeforeLast) {
    throw std::runtime_error("This machine's math library does not reproduce the fixed-point tables");
  }
  table[kLast] = lastEntry.RawValue();
  return table;
}

}  // namespace

std::span<const int64_t> SinLut() {
  static const auto table = BuildTable([](int i) { return std::sin(AngleAt(i)); }, FP::One, 562943933719904);
  return table;
}

std::span<const int64_t> TanLut() {
  static const auto table =
      BuildTable([](int i) { return std::tan(AngleAt(i)); }, FP::PositiveInfinity, 6958413738556463);
  return table;
}

std::span<const int64_t> AcosLut() {
  static const auto table = BuildTable(
      [](int i) { return std::acos(static_cast<double>(static_cast<float>(i) / static_cast<float>(kLast))); },
      FP::Zero, 884277006983694);
  return table;
}

}  // namespace lumen::Keelson
