/*
 * Lays out a text for the label's rectangle and draws it line by line. Changing the text or the
 * format drops the cached layout, and Layout() builds a new one on demand: it parses the text,
 * then breaks it at smaller and smaller sizes until it fits. Measuring, drawing and the caret work
 * from that one layout, so they agree on where the lines are. In the two growing modes the layout
 * in turn sets the widget's width or height.
 */
#include "platform/widgets/label.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/render/canvas.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestFontSize = 4;
constexpr float kCaretWidth = 2;

// The leading above the first line and below the last may stick out.
float InkHeight(const TextLayout& layout) { return layout.Height() - layout.lineHeight + layout.fontSize; }

}  // namespace

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Label::SetFormat(const LabelFormat& format) {
  format_ = format;
  Invalidate();
}

void Label::SetMarkup(bool markup) {
  format_.markup = markup;
  Invalidate();
}

void Label::OnResized() {
  // If SetWidth or SetHeight leads back here while Invalidate is growing the widget, a second
  // Invalidate would start inside the first.
  if (!growing_) Invalidate();
}

void Label::Invalidate() {
  layout_.reset();
  growing_ = true;
  // The layout made here stays valid after the resize, because ShrinkToFit ignores the side that
  // grows.
  if (format_.overflow == Overflow::growWidth) SetWidth(Layout().width);
  if (format_.overflow == Overflow::growHeight) SetHeight(Layout().Height());
  growing_ = false;
}

const TextLayout& Label::Layout() const {
  if (!layout_) {
    // Must come before ShrinkToFit, which breaks styled_.characters; the begin and end of each
    // line are indices into it.
    styled_ = StyledText::Parse(text_, format_.markup);
    layout_ = ShrinkToFit();
  }
  return *layout_;
}

TextLayout Label::ShrinkToFit() const {
  const Overflow overflow = format_.overflow;
  const bool wraps = overflow == Overflow::wrap || overflow == Overflow::growHeight;
  // A width or height of 0 counts as no limit, not as a rectangle that nothing fits.
  const bool limitsWidth = overflow != Overflow::growWidth && Width() > 0;
  const bool limitsHeight = overflow != Overflow::growHeight && Height() > 0;
  const auto wrapWidth = wraps && limitsWidth ? std::optional(Width()) : std::nullopt;
  for (float size = format_.fontSize;; size *= kShrinkStep) {
    TextLayout layout = TextLayout::Break(styled_.characters, Font::Get(format_.weight), size, wrapWidth);
    const bool fits =
        (!limitsWidth || layout.width <= Width()) && (!limitsHeight || InkHeight(layout) <= Height());
    // The smallest size is returned whether it fits or not, which ends the loop. From 20 the sizes
    // run 20, 19, 18.05 and so on; the 32nd step gives about 3.87, just under the limit.
    if (fits || size <= kSmallestFontSize) return layout;
  }
}

std::string Label::ProcessedText() const {
  std::vector<std::string> lines;
  for (const TextLayout::Line& line : Layout().lines) {
    lines.push_back(EncodeUtf8(styled_.characters.substr(line.begin, line.end - line.begin)));
  }
  return Join(lines, "\n");
}

float Label::LineLeft(const TextLayout::Line& line) const {
  const bool startsRight = line.rightToLeft && format_.align == Align::left && !format_.fixedAlign;
  if (format_.align == Align::right || startsRight) return Width() / 2 - line.width;
  return format_.align == Align::left ? -Width() / 2 : -line.width / 2;
}

float Label::TextTop() const { return (format_.fromTop ? Height() : Layout().Height()) / 2; }

Rect Label::TextRect() const {
  const TextLayout& layout = Layout();
  if (layout.lines.empty()) return {};
  const auto widest = std::ranges::max_element(layout.lines, {}, &TextLayout::Line::width);
  // InkHeight takes the same amount off the top and the bottom, so the middle of the full height
  // is also the middle of the ink.
  const Vector2 center{LineLeft(*widest) + layout.width / 2, TextTop() - layout.Height() / 2};
  return Rect::Around(center, {layout.width, InkHeight(layout)});
}

void Label::Draw(Canvas& canvas) {
  if (!canvas.IsVisible(LocalRect().Grown(format_.fontSize))) return;
  const TextLayout& layout = Layout();
  const float capHeight = Font::Get(format_.weight).CapHeight(layout.fontSize);
  // Centres the capitals in the line: with a line height of 24 and capitals 14 high, the baseline
  // lies 19 below the top, leaving 5 above and 5 below.
  float baseline = TextTop() - (layout.lineHeight + capHeight) / 2;
  for (const TextLayout::Line& line : layout.lines) {
    DrawLine(canvas, line, {LineLeft(line), baseline});
    baseline -= layout.lineHeight;
  }
  if (showsCaret) DrawCaret(canvas);
}

void Label::DrawLine(Canvas& canvas, const TextLayout::Line& line, Vector2 pen) const {
  const std::u32string_view characters = styled_.characters;
  // Each pass draws one run of equal colour. The run holds at least the character at begin, so the
  // loop always advances.
  for (std::size_t begin = line.begin, end = begin; begin < line.end; begin = end) {
    const std::optional<Color>& runColor = styled_.colors[begin];
    while (end < line.end && styled_.colors[end] == runColor) ++end;
    pen.x += canvas.DrawText(Font::Get(format_.weight), characters.substr(begin, end - begin), pen,
                             layout_->fontSize, runColor.value_or(Tint()));
  }
}

void Label::DrawCaret(Canvas& canvas) const {
  const bool blinkedOff = std::fmod(Time::RealNow(), 1.0) >= 0.5;
  // layout_ is read directly here and in DrawLine, so Draw has to call Layout() first.
  if (blinkedOff || layout_->lines.empty()) return;
  const TextLayout::Line& line = layout_->lines.back();
  // The caret's centre stands one caret width past the end of the line, which leaves a gap of 1
  // unit between them.
  const Vector2 center{LineLeft(line) + (line.rightToLeft ? -kCaretWidth : line.width + kCaretWidth),
                       TextTop() - layout_->Height() + layout_->lineHeight / 2};
  canvas.FillRect(Rect::Around(center, {kCaretWidth, layout_->fontSize}), Tint());
}

}  // namespace lumen
