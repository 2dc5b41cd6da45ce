#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/rect.h"

namespace lumen {

class Texture;

enum class FontWeight { regular, bold, black };

// One weight of the game's typeface, with Arabic script from a fallback face. Code points are taken as they
// come, left to right, unshaped. Measures are proportional to `size` (the em), whatever the window's scale.
class Font {
 public:
  // A glyph's picture for one size in screen pixels. `bounds` is relative to the pen on the baseline.
  struct Glyph {
    std::shared_ptr<Texture> page;  // null for a blank
    Rect bounds;
    Rect uv;
  };
  // Glyphs are rendered at this many offsets within a pixel, which keeps small text evenly spaced.
  static constexpr int kSubpixelSteps = 3;

  static const Font& Get(FontWeight weight);
  ~Font();
  // The paths of the Latin face and then of its fallbacks.
  static std::vector<std::string> Files(FontWeight weight);

  bool HasGlyph(char32_t code) const;
  float Advance(char32_t code, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  // The width of one line, kerning included.
  float Measure(std::u32string_view text, float size) const;

  // Above and below the baseline, both positive; together they make a line.
  float Ascent(float size) const { return 0.987f * size; }
  float Descent(float size) const { return 0.213f * size; }
  float LineHeight(float size) const { return Ascent(size) + Descent(size); }
  float CapHeight(float size) const { return 0.72f * size; }

  // The answer is good until the next call.
  const Glyph& Render(char32_t code, float pixelSize, int subpixelStep) const;
  // Grows whenever the glyph pages start again, after which glyphs lie elsewhere.
  unsigned AtlasGeneration() const;

 private:
  struct Faces;
  explicit Font(FontWeight weight);

  std::unique_ptr<Faces> faces_;
};

}  // namespace lumen
