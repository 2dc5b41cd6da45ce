#pragma once

#include <cstdint>
#include <span>

namespace lumen::Keelson {

// The raw values behind FP's trigonometry. Each table is built at its first use, from any thread.
inline constexpr int LUT_SIZE = 205887;

// Sine and tangent from 0 to a quarter turn.
std::span<const int64_t> SinLut();
std::span<const int64_t> TanLut();
// Arc cosine from 0 to 1.
std::span<const int64_t> AcosLut();

}  // namespace lumen::Keelson
