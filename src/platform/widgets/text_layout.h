#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/font.h"

namespace lumen {

// Characters to draw, with the colour that markup gave to each.
struct StyledText {
  // With `markup`, <color=#RRGGBB> and </color> are taken as colour changes; anything else is text.
  static StyledText Parse(std::string_view utf8, bool markup);

  std::u32string characters;
  std::vector<std::optional<Color>> colors;
};

// A text broken into lines at one font size.
struct TextLayout {
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    bool rightToLeft = false;
  };

  // Breaks at line feeds and, when `wrapWidth` is given, between words. Arabic script arrives in visual
  // order, so a paragraph that holds any is filled from its right end, which keeps its beginning on the top
  // line.
  static TextLayout Break(std::u32string_view text, const Font& font, float fontSize,
                          std::optional<float> wrapWidth);

  float Height() const { return lineHeight * static_cast<float>(lines.size()); }

  std::vector<Line> lines;
  float fontSize = 0;
  float lineHeight = 0;
  float width = 0;
};

}  // namespace lumen
