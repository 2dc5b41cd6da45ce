/*
 * Turns PNG and JPEG bytes into pixels, and pixels back into PNG bytes, by way of SDL surfaces.
 * Decoding takes the size from the raw header bytes, lets SDL_image decode a picture that fits,
 * converts it to RGBA and copies it row by row. Encoding gives SDL_image a stream whose writes
 * land in a string, which saving then puts in a file.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>
#include <optional>

namespace lumen {
namespace {

constexpr int kPixelBytes = sizeof(Pixel);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The caller makes sure that the bytes are there. They pass through unsigned char, since a signed
// 0x80 would spread its sign over the number; 0x02 0x80 gives 640.
int ReadBigEndian(std::string_view bytes, std::size_t at, int count) {
  int number = 0;
  for (int i = 0; i < count; ++i) number = (number << 8) | static_cast<unsigned char>(bytes[at + i]);
  return number;
}

struct Size {
  int width = 0;
  int height = 0;
};

// From the IHDR chunk, which a PNG file must begin with.
std::optional<Size> PngSize(std::string_view bytes) {
  // Eight bytes of signature, four of chunk length and four of type put the width at 16 and the
  // height at 20, ending at 24.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  // Four bytes each, of which a size over 2^31 would read as negative.
  if ((bytes[16] & 0x80) || (bytes[20] & 0x80)) return Size{INT_MAX, INT_MAX};
  return Size{ReadBigEndian(bytes, 16, 4), ReadBigEndian(bytes, 20, 4)};
}

// From the first start-of-frame segment, which comes before the picture's data.
std::optional<Size> JpegSize(std::string_view bytes) {
  std::size_t at = 2;
  // A frame segment keeps its height at 5 and its width at 7, so nine bytes must be left.
  while (at + 9 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    const int marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const bool isFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) return Size{ReadBigEndian(bytes, at + 7, 2), ReadBigEndian(bytes, at + 5, 2)};
    const bool hasNoLength = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
    // The length counts its own two bytes but not the marker's, so a length of 16 at position 2
    // leads to 20.
    at += hasNoLength ? 2 : 2 + ReadBigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

// Nothing for a file whose header cannot be read.
std::optional<Size> HeaderSize(std::string_view bytes, SDL_RWops* stream) {
  // Both checks put the stream back where they found it, so the decoder later starts at the first
  // byte.
  if (IMG_isPNG(stream)) return PngSize(bytes);
  if (IMG_isJPG(stream)) return JpegSize(bytes);
  return std::nullopt;
}

// Pictures come from the network too, so only the two expected decoders ever see the bytes, and only once
// the header has shown a size within bounds.
Surface LoadSurface(std::string_view bytes, int longestSide) {
  Surface surface(nullptr, SDL_FreeSurface);
  if (bytes.empty() || bytes.size() > INT_MAX) return surface;
  const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  const std::optional<Size> size = HeaderSize(bytes, stream.get());
  if (!size || size->width > longestSide || size->height > longestSide) return surface;
  if (IMG_isPNG(stream.get())) {
    surface.reset(IMG_LoadPNG_RW(stream.get()));
  } else if (IMG_isJPG(stream.get())) {
    surface.reset(IMG_LoadJPG_RW(stream.get()));
  }
  return surface;
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  auto* text = static_cast<std::string*>(stream->hidden.unknown.data1);
  text->append(static_cast<const char*>(data), size * count);
  return count;
}

}  // namespace

Color Pixel::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Members are set in the order of their declaration, so the pixel count uses sides already raised
// to 0.
Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes, int longestSide) {
  const Surface loaded = LoadSurface(bytes, longestSide);
  if (!loaded || loaded->w > longestSide || loaded->h > longestSide) return std::nullopt;
  // RGBA32 is an order of bytes in memory, the same on any machine, and matches the order of
  // Pixel's fields.
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return std::nullopt;

  Image image(rgba->w, rgba->h);
  for (int y = 0; y < image.height_; ++y) {
    // Rows may be padded, so they are stepped by the pitch and not by the width.
    const Pixel* row = static_cast<const Pixel*>(rgba->pixels) + y * (rgba->pitch / kPixelBytes);
    std::copy_n(row, image.width_, &image.At(0, y));
  }
  return image;
}

std::string Image::EncodePng() const {
  if (Empty()) return {};
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels_.data()), width_, height_, 32,
                                         width_ * kPixelBytes, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  std::string bytes;
  SDL_RWops stream{};
  stream.write = AppendToString;
  stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  stream.hidden.unknown.data1 = &bytes;
  // The 0 keeps SDL_image from closing the stream, which lives on the stack and has no close
  // function.
  return IMG_SavePNG_RW(surface.get(), &stream, 0) == 0 ? bytes : std::string();
}

bool Image::SavePng(const std::string& path) const {
  // Encoding comes first, so that its failure leaves a file already at the path untouched.
  const std::string bytes = EncodePng();
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  // Flushed before the check, so that a failed write shows in the answer.
  file << bytes << std::flush;
  return file.good();
}

}  // namespace lumen
