/*
 * Measures and rasterises text with FreeType, taking each character from the first font file that
 * has it. Widths and kernings are read once in ems and scaled on request, so measuring needs no
 * rasterising. Render draws a glyph for one size and subpixel step, packs it into the atlas and
 * remembers it. When the atlas has grown too large, a later Render empties it and raises the
 * generation, which tells callers that glyphs they hold are out of date.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/truetype";
constexpr int kPageSize = 512;
// Text that grows and shrinks leaves many sizes behind; past this many pages the atlas starts again.
constexpr int kMostPages = 16;
constexpr int kFixedOne = 64;  // FreeType counts in sixty-fourths of a pixel

// Controls, joiners and direction marks steer text but take no room in it.
bool IsInvisible(char32_t code) {
  return code < 0x20 || (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         code == 0xFEFF;
}

// Packs glyph pictures onto pages, shelf by shelf, with a clear pixel round each for filtering.
class Atlas {
 public:
  // The bitmap gains a clear pixel on each side, so a padded width of 2 means nothing to draw, as
  // for a space. The rectangle is relative to the pen with y upwards: 12 rows with top 12 pad to
  // 14, and the bottom is 12 + 1 - 14 = -1. Texture v counts from the page's bottom, shelves from
  // its top.
  Font::Glyph Add(const FT_GlyphSlotRec& slot) {
    const int width = static_cast<int>(slot.bitmap.width) + 2;
    const int height = static_cast<int>(slot.bitmap.rows) + 2;
    if (width == 2 || width > kPageSize || height > kPageSize) return {};
    MakeRoom(width, height);
    Copy(slot.bitmap);

    const auto real = [](int value) { return static_cast<float>(value); };
    const auto share = [](int pixels) { return static_cast<float>(pixels) / kPageSize; };
    Font::Glyph glyph{
        page_,
        {real(slot.bitmap_left - 1), real(slot.bitmap_top + 1 - height), real(width), real(height)},
        {share(x_), share(kPageSize - y_ - height), share(width), share(height)}};
    x_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return glyph;
  }

  // True once a seventeenth page is open. Render checks it before adding, so the glyph that opened
  // that page is still returned intact.
  bool IsCrowded() const { return pageCount_ > kMostPages; }

 private:
  // Starts a new shelf when the row is full, and a new page when the shelf would pass the bottom
  // or there is no page yet.
  void MakeRoom(int width, int height) {
    if (x_ + width > kPageSize) {
      y_ += shelfHeight_;
      x_ = shelfHeight_ = 0;
    }
    if (page_ && y_ + height <= kPageSize) return;
    // White even where clear: Copy writes alpha alone, so filtering at a glyph's edge blends in no
    // dark colour.
    page_ = Texture::Create(kPageSize, kPageSize, Color{1, 1, 1, 0});
    x_ = y_ = shelfHeight_ = 0;
    ++pageCount_;
  }

  void Copy(const FT_Bitmap& bitmap) {
    Image& image =
        page_->EditArea(x_ + 1, y_ + 1, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
        image.At(x_ + 1 + column, y_ + 1 + row).a = bitmap.buffer[row * bitmap.pitch + column];
      }
    }
  }

  std::shared_ptr<Texture> page_;
  int pageCount_ = 0;
  int x_ = 0;
  int y_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace

// The font files in order of preference, and everything already learnt from them.
struct Font::Faces {
  struct Metrics {
    FT_Face face = nullptr;  // null when there is nothing to draw
    FT_UInt index = 0;
    float advance = 0;  // in ems
  };

  explicit Faces(FontWeight weight) {
    FT_Init_FreeType(&library);
    for (const std::string& file : Files(weight)) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        faces.push_back(face);
      } else {
        Log::Error("Missing font: {}", file);
      }
    }
    // Needs the faces opened above, as Load searches them.
    for (char32_t code = 0; code < ascii.size(); ++code) ascii[code] = Load(code);
  }
  // Also closes the faces opened from this library.
  ~Faces() { FT_Done_FreeType(library); }

  // Falls back to the first face when none has the character; the index is then 0, the font's
  // missing-glyph box, which HasGlyph tests for. Unscaled advances come in font units: 1000 of
  // 2000 units per em give 0.5, or 9 pixels at size 18.
  Metrics Load(char32_t code) const {
    if (IsInvisible(code) || faces.empty()) return {};
    const auto owner =
        std::ranges::find_if(faces, [&](FT_Face face) { return FT_Get_Char_Index(face, code); });
    const FT_Face face = owner == faces.end() ? faces.front() : *owner;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return {};
    return {face, index, static_cast<float>(face->glyph->advance.x) / face->units_per_EM};
  }

  const Metrics& Find(char32_t code) {
    if (code < ascii.size()) return ascii[code];
    const auto [entry, isNew] = others.try_emplace(code);
    if (isNew) entry->second = Load(code);
    return entry->second;
  }

  // Kerning exists just within one face. Holding `first` across the second Find is sound because
  // an unordered_map keeps its elements in place when it grows.
  float LoadKerning(char32_t left, char32_t right) {
    const Metrics& first = Find(left);
    const Metrics& second = Find(right);
    if (!first.face || first.face != second.face) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(first.face, first.index, second.index, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / first.face->units_per_EM;
  }

  Glyph Rasterize(char32_t code, long fixedSize, int subpixelStep) {
    const Metrics& metrics = Find(code);
    // At 72 dots per inch a point is a pixel, so the size is in sixty-fourths of a pixel.
    if (!metrics.face || FT_Set_Char_Size(metrics.face, 0, fixedSize, 72, 72) != 0) return {};
    // Light hinting sharpens only the horizontal edges, so the glyph keeps the width that was measured.
    if (FT_Load_Glyph(metrics.face, metrics.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = metrics.face->glyph;
    // Shifts the outline after hinting and before rendering, by the given share of a pixel.
    FT_Outline_Translate(&slot->outline, subpixelStep * kFixedOne / kSubpixelSteps, 0);
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 ? atlas.Add(*slot) : Glyph{};
  }

  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  std::array<Metrics, 128> ascii;
  std::unordered_map<char32_t, Metrics> others;
  std::unordered_map<std::uint64_t, float> kernings;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  Atlas atlas;
  unsigned atlasGeneration = 0;
};

Font::Font(FontWeight weight) : faces_(std::make_unique<Faces>(weight)) {}

// Defined here because destroying the unique_ptr needs the complete Faces.
Font::~Font() = default;

// The order matters: Load prefers earlier files, and the debug GUI takes the first two as Latin
// and Arabic.
std::vector<std::string> Font::Files(FontWeight weight) {
  const char* latin = weight == FontWeight::regular ? "Regular"
                      : weight == FontWeight::bold  ? "Bold"
                                                    : "Black";
  const char* arabic = weight == FontWeight::regular ? "Regular" : "Bold";
  return {fmt::format("{}/lato/Lato-{}.ttf", kFontFolder, latin),
          fmt::format("{}/noto/NotoSansArabic-{}.ttf", kFontFolder, arabic),
          fmt::format("{}/noto/NotoSansSymbols2-Regular.ttf", kFontFolder)};
}

const Font& Font::Get(FontWeight weight) {
  static std::array<std::unique_ptr<Font>, 3> fonts;
  std::unique_ptr<Font>& font = fonts[static_cast<std::size_t>(weight)];
  if (!font) font.reset(new Font(weight));
  return *font;
}

bool Font::HasGlyph(char32_t code) const { return IsInvisible(code) || faces_->Find(code).index != 0; }

float Font::Advance(char32_t code, float size) const { return faces_->Find(code).advance * size; }

float Font::Kerning(char32_t left, char32_t right, float size) const {
  // The pair is ordered, left in the high half. Kept in ems, one entry serves all sizes.
  const auto [entry, isNew] = faces_->kernings.try_emplace(std::uint64_t{left} << 32 | right);
  if (isNew) entry->second = faces_->LoadKerning(left, right);
  return entry->second * size;
}

float Font::Measure(std::u32string_view text, float size) const {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) width += Kerning(text[i - 1], text[i], size);
    width += Advance(text[i], size);
  }
  return width;
}

unsigned Font::AtlasGeneration() const { return faces_->atlasGeneration; }

// The reference lasts until a later call finds the atlas crowded and clears the glyphs. Failed
// glyphs are remembered too, as empty ones.
const Font::Glyph& Font::Render(char32_t code, float pixelSize, int subpixelStep) const {
  if (faces_->atlas.IsCrowded()) {
    faces_->glyphs.clear();
    faces_->atlas = {};
    ++faces_->atlasGeneration;
  }
  // Cuts the size to sixty-fourths, 18.3 becoming 1171, so nearly equal sizes share a glyph. Keys
  // stay distinct while the step is from 0 to below kSubpixelSteps.
  const auto fixedSize = static_cast<long>(pixelSize * kFixedOne);
  const std::uint64_t key =
      static_cast<std::uint64_t>(fixedSize * kSubpixelSteps + subpixelStep) << 32 | code;
  const auto [entry, isNew] = faces_->glyphs.try_emplace(key);
  if (isNew) entry->second = faces_->Rasterize(code, fixedSize, subpixelStep);
  return entry->second;
}

}  // namespace lumen
