#pragma once

#include <string>

#include "platform/widgets/text_layout.h"
#include "platform/widgets/widget.h"

namespace lumen {

enum class Align { left, center, right };

// What a label does with a text that its rectangle does not hold. None of them cuts the text.
enum class Overflow {
  shrink,      // breaks only at line feeds, and shrinks the letters
  wrap,        // breaks between words, then shrinks
  growWidth,   // the widget becomes as wide as the text
  growHeight,  // breaks between words, and the widget becomes as high as the text
};

struct LabelFormat {
  float fontSize = 20;
  FontWeight weight = FontWeight::regular;
  // Left means the reading side: a line that holds right-to-left letters starts at the right edge instead.
  Align align = Align::center;
  // Keeps even a right-to-left line at the left edge, where the layout needs it there.
  bool fixedAlign = false;
  Overflow overflow = Overflow::shrink;
  bool fromTop = false;  // otherwise the lines are centred in the height
  bool markup = false;   // <color=#RRGGBB>..</color>; never for text that players wrote
};

// A text, drawn left to right as its code points come, in the widget's colour.
class Label : public Widget {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  const LabelFormat& Format() const { return format_; }
  void SetFormat(const LabelFormat& format);
  void SetMarkup(bool markup);

  // The text as it is drawn: without markup, and with a line feed wherever it is wrapped.
  std::string ProcessedText() const;
  // The font size after shrinking.
  float DrawnFontSize() const { return Layout().fontSize; }
  // The part of the local rectangle that the text takes.
  Rect TextRect() const;

  void Draw(Canvas& canvas) override;

  // Marks the end of the text, while it is being typed.
  bool showsCaret = false;

 protected:
  void OnResized() override;

 private:
  void Invalidate();
  const TextLayout& Layout() const;
  TextLayout ShrinkToFit() const;
  float LineLeft(const TextLayout::Line& line) const;
  float TextTop() const;
  void DrawLine(Canvas& canvas, const TextLayout::Line& line, Vector2 pen) const;
  void DrawCaret(Canvas& canvas) const;

  std::string text_;
  LabelFormat format_;
  mutable StyledText styled_;
  mutable std::optional<TextLayout> layout_;
  bool growing_ = false;
};

}  // namespace lumen
