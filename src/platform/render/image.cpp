#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>

namespace lumen {
namespace {

constexpr int kLongestSide = 8192;
constexpr int kPixelBytes = sizeof(Pixel);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// Pictures come from the network too, so only the two expected decoders ever see the bytes.
Surface LoadSurface(std::string_view bytes) {
  Surface surface(nullptr, SDL_FreeSurface);
  if (bytes.empty() || bytes.size() > INT_MAX) return surface;
  const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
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

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes) {
  const Surface loaded = LoadSurface(bytes);
  if (!loaded || loaded->w > kLongestSide || loaded->h > kLongestSide) return std::nullopt;
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return std::nullopt;

  Image image(rgba->w, rgba->h);
  for (int y = 0; y < image.height_; ++y) {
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
  return IMG_SavePNG_RW(surface.get(), &stream, 0) == 0 ? bytes : std::string();
}

bool Image::SavePng(const std::string& path) const {
  const std::string bytes = EncodePng();
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file << bytes << std::flush;
  return file.good();
}

}  // namespace lumen
