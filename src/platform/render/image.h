#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace lumen {

// A colour of eight bits a channel.
struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  // Inline, since drawing converts a colour for nearly every vertex.
  static Pixel From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  }
  Color ToColor() const;
  bool operator==(const Pixel&) const = default;

 private:
  static std::uint8_t ToByte(float channel) {
    return channel > 0 ? static_cast<std::uint8_t>((channel < 1 ? channel : 1.0f) * 255 + 0.5f) : 0;
  }
};

// A picture in memory. As in picture files, and unlike everywhere else in the game, row 0 is the top one.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = {});

  // The longest side that can be drawn.
  static constexpr int kLongestSide = 8192;

  // Reads a PNG or JPEG file's bytes. Anything else, and a picture with a side longer than `longestSide`,
  // gives nothing; the size is read from the file's header before anything is decoded, since a small file
  // can hold a picture of gigabytes. Safe on any thread.
  static std::optional<Image> Decode(std::string_view bytes, int longestSide = kLongestSide);
  std::string EncodePng() const;
  bool SavePng(const std::string& path) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  // The position must lie inside the picture.
  Pixel& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  std::vector<Pixel>& Pixels() { return pixels_; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace lumen
