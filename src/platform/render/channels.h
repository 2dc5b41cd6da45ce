/*
 * Pixels are widened from bytes to four float lanes, mixed there without rounding, and narrowed to
 * bytes again by a separate packing step that drops transparency.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/render/image.h"

namespace lumen {

// Red, green, blue and alpha from 0 to 255, computed side by side.
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = int __attribute__((vector_size(16)));
using ByteChannels = std::uint8_t __attribute__((vector_size(4)));

inline Channels Unpack(Pixel pixel) {
  return __builtin_convertvector((WholeChannels{pixel.r, pixel.g, pixel.b, pixel.a}), Channels);
}

inline Pixel PackOpaque(Channels channels) {
  // Alpha's lower bound equals its upper one, so the two clamps turn any alpha into 255.
  constexpr Channels kLowest{0, 0, 0, 255};
  constexpr Channels kHighest{255, 255, 255, 255};
  channels = channels > kLowest ? channels : kLowest;
  channels = channels < kHighest ? channels : kHighest;
  // The conversion truncates, so the added half rounds to nearest: 127.6 becomes 128.1, then 128.
  // A clamped 255 becomes 255.5 and still fits a byte.
  const WholeChannels whole = __builtin_convertvector(channels + 0.5f, WholeChannels);
  // Relies on Pixel being four bytes in the order r, g, b, a.
  return std::bit_cast<Pixel>(__builtin_convertvector(whole, ByteChannels));
}

// The colour at a point of a picture, counted from its top left in shares of its size.
inline Channels SampleBilinear(const Image& image, float u, float v) {
  const auto width = static_cast<float>(image.Width());
  const auto height = static_cast<float>(image.Height());
  // Pixel centres lie at halves: with width 4, u = 0.5 gives x = 1.5, midway between columns 1 and
  // 2.
  const float x = Clamp(u * width - 0.5f, 0, width - 1);
  const float y = Clamp(v * height - 0.5f, 0, height - 1);
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);
  // In the last column both neighbours are the same pixel, which keeps the read inside the
  // picture.
  const int right = std::min(left + 1, image.Width() - 1);
  const int bottom = std::min(top + 1, image.Height() - 1);
  const auto row = [&, across = x - static_cast<float>(left)](int index) {
    const Channels start = Unpack(image.At(left, index));
    return start + (Unpack(image.At(right, index)) - start) * across;
  };
  const Channels upper = row(top);
  return upper + (row(bottom) - upper) * (y - static_cast<float>(top));
}

}  // namespace lumen
