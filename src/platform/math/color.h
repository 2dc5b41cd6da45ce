/*
 * Holds a colour as four floats, with the arithmetic for tinting and blending. Construction and
 * multiplication do not clamp the channels; `ToByte` does so on the way out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/scalar.h"

namespace lumen {

// Channels run from 0 to 1. Alpha is not multiplied in.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Only declared here, as the type is still incomplete inside its own body; the definitions
  // follow the struct.
  static const Color kWhite, kBlack, kClear, kGray, kRed, kGreen, kBlue, kYellow, kCyan;

  // Color::Rgb(0xE9A321)
  static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
    // 0xE9A321 gives 233, 163 and 33, each divided by 255. Bits above the lowest 24 are ignored.
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  // RGB, RGBA, RRGGBB or RRGGBBAA in hexadecimal, with or without "#".
  static std::optional<Color> Parse(std::string_view text);
  // A channel as 0..255, halves to even.
  static uint8_t ToByte(float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); }

  // "RRGGBB" in upper case.
  std::string ToHex() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  // White leaves a colour as it is. Alphas multiply too: 0.5 by 0.5 gives 0.25.
  constexpr Color operator*(Color tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
};

inline constexpr Color Color::kWhite{1, 1, 1, 1};
inline constexpr Color Color::kBlack{0, 0, 0, 1};
inline constexpr Color Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::kRed{1, 0, 0, 1};
inline constexpr Color Color::kGreen{0, 1, 0, 1};
inline constexpr Color Color::kBlue{0, 0, 1, 1};
inline constexpr Color Color::kYellow{1, 1, 0, 1};
inline constexpr Color Color::kCyan{0, 1, 1, 1};

// The scalar `Lerp` clamps the fraction, so 1.5 gives the same as 1.
constexpr Color Lerp(Color from, Color to, float fraction) {
  return {Lerp(from.r, to.r, fraction), Lerp(from.g, to.g, fraction), Lerp(from.b, to.b, fraction),
          Lerp(from.a, to.a, fraction)};
}

}  // namespace lumen
