#pragma once

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/image.h"

namespace lumen {

// A picture that can be drawn, always held by shared pointer. Files are decoded, shrunk and uploaded only
// when somebody needs the pixels, so a game that never draws pays for none of it.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(int width, int height, const Color& fill = Color{1, 1, 1, 1});
  static std::shared_ptr<Texture> FromImage(Image image);
  // Null unless the bytes are a PNG or JPEG picture with no side longer than `longestSide`.
  static std::shared_ptr<Texture> Decode(std::string_view bytes, int longestSide = Image::kLongestSide);
  // Null unless the file begins like a PNG. `density` is the file's pixels per drawing unit.
  static std::shared_ptr<Texture> FromPngFile(const std::string& path, float density);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The size that the picture was drawn for: an SVG's own size, else one unit a pixel.
  Vector2 NaturalSize() const { return {width_ / density_, height_ / density_}; }
  float Density() const { return density_; }

  // Pixels count from the bottom left. Reading outside gives the nearest edge; writing there does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  const Image& GetImage() const;
  // Starts decoding the file in the background, for a screen that is about to be shown, so that its first
  // frame finds the pixels ready. Does nothing for a picture that is decoded already or on its way.
  void DecodeAhead();
  void SetImage(Image image);
  // For changing many pixels in place; the size must stay.
  Image& Edit();
  // Like `Edit`, for a change that stays within the area: the drawn form is then brought up to date there
  // alone, which a font page that gains a glyph at a time needs. Pixels count from the top left here.
  Image& EditArea(int left, int top, int width, int height);
  std::string EncodePng() const { return GetImage().EncodePng(); }

  // The picture halved `level` times, with colours multiplied by alpha: the form in which it is drawn.
  const Image& Level(int level) const;
  // Grows with every change, so that copies on the graphics card know when they are stale.
  unsigned Revision() const { return revision_; }

  std::string name;

 private:
  Texture() = default;

  int width_ = 0;
  int height_ = 0;
  float density_ = 1;
  unsigned revision_ = 1;
  mutable std::string undecodedPath_;
  struct Decoded {
    std::optional<Image> image;
    std::optional<Image> firstLevel;  // Made ahead too, since a picture that is drawn needs it.
  };
  static Decoded DecodeFile(const std::string& path, bool withFirstLevel);
  mutable std::future<Decoded> ahead_;
  mutable Image image_;
  mutable std::deque<Image> levels_;
  struct Area {
    int left, top, right, bottom;
  };
  // Where the image changed since the first level was made; the levels below it are gone meanwhile.
  mutable std::optional<Area> changed_;
};

}  // namespace lumen
