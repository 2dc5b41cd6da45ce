// The theme's texts, pictures and figures.

#include <algorithm>

#include "platform/core/text.h"
#include "scenes/theme_parts.h"
#include "ui/text/fa.h"
#include "ui/text/label_shapers.h"
#include "ui/text/localizer.h"

namespace lumen::theme {
namespace {

// Changes one format member on a copy, so shared styles such as kBody stay as they are and calls
// can be chained. Field is deduced from both arguments, so the value must have exactly the
// member's type.
template <class Field>
TextStyle With(TextStyle style, Field LabelFormat::*field, Field value) {
  style.format.*field = value;
  return style;
}

// Makes a label without any shaping. Value and Caption add the converter that suits them, so
// Persian text should not be put in through this function alone.
Label& PlainLabel(Parent parent, const std::string& name, const Place& place, const TextStyle& style,
                  const std::string& text) {
  Label& label = Put<Label>(parent, name, place);
  label.color = style.color;
  label.SetText(text);
  label.SetFormat(style.format);
  return label;
}

// Letters and digits, with the signs that cling to a number and the braces of a placeholder.
bool IsWordCharacter(char32_t code) {
  return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z') ||
         std::u32string_view(U"+#%{}").find(code) != std::u32string_view::npos;
}

// Turns marks round for reading from the other side: the order is reversed and round brackets
// change places, so "!)" becomes "(!". Other kinds of bracket are only moved.
std::u32string Mirrored(std::u32string marks) {
  std::ranges::reverse(marks);
  for (char32_t& mark : marks) mark = mark == U'(' ? U')' : mark == U')' ? U'(' : mark;
  return marks;
}

// Swaps the marks before a run's words with those after them.
std::u32string WithEndsSwapped(const std::u32string& run) {
  const auto first = std::ranges::find_if(run, IsWordCharacter);
  // A run of marks alone has no words to swap around, so it is mirrored as a whole.
  if (first == run.end()) return Mirrored(run);
  // base() of the reverse iterator points just past the last word character, which makes first and
  // last a half-open range.
  const auto last = std::find_if(run.rbegin(), run.rend(), IsWordCharacter).base();
  // For "(12)!" the words are "12". The marks behind them, ")!", come out in front as "!(", the
  // "(" in front goes behind as ")", and the result is "!(12)".
  return Mirrored({last, run.end()}) + std::u32string(first, last) + Mirrored({run.begin(), first});
}

// Shaping keeps the blanks at a run's ends in place, so only the marks inside them swap.
std::u32string WithMarksSwapped(const std::u32string& run) {
  const auto isBlank = [](char32_t code) { return code == U' '; };
  const auto first = std::ranges::find_if_not(run, isBlank);
  // Covers a run of blanks and also the empty run that lies between two neighbouring Persian
  // letters.
  if (first == run.end()) return run;
  const auto last = std::find_if_not(run.rbegin(), run.rend(), isBlank).base();
  return std::u32string(run.begin(), first) + WithEndsSwapped({first, last}) +
         std::u32string(last, run.end());
}

// Cuts a line at its Persian letters and rearranges the runs between them, while the letters keep
// their places.
std::string PersianLine(const std::string& text) {
  const std::u32string line = DecodeUtf8(text);
  // Without this a purely English line would be one long run and "Hi!" would turn into "!Hi".
  if (std::ranges::none_of(line, Fa::isFarsi)) return text;
  std::u32string result;
  std::u32string run;
  for (const char32_t code : line) {
    if (Fa::isFarsi(code)) {
      // The exchange empties the run for the next stretch. Between two Persian letters, " 50%! "
      // becomes " !50% ": the blanks stay, the percent sign counts as part of the number, and the
      // mark crosses over.
      result += WithMarksSwapped(std::exchange(run, {})) + code;
    } else {
      run += code;
    }
  }
  // The loop handles a run only when a Persian letter follows, so what stands after the last
  // letter is still waiting here.
  return EncodeUtf8(result + WithMarksSwapped(run));
}

}  // namespace

TextStyle TextStyle::Left() const { return With(*this, &LabelFormat::align, Align::left); }
TextStyle TextStyle::FixedLeft() const { return With(Left(), &LabelFormat::fixedAlign, true); }
TextStyle TextStyle::Right() const { return With(*this, &LabelFormat::align, Align::right); }
TextStyle TextStyle::FromTop() const { return With(*this, &LabelFormat::fromTop, true); }
// This and the two below write the same member, so the last one in a chain wins.
TextStyle TextStyle::Wrapped() const { return With(*this, &LabelFormat::overflow, Overflow::wrap); }
TextStyle TextStyle::GrowingWide() const { return With(*this, &LabelFormat::overflow, Overflow::growWidth); }
TextStyle TextStyle::GrowingTall() const { return With(*this, &LabelFormat::overflow, Overflow::growHeight); }
TextStyle TextStyle::Sized(float fontSize) const { return With(*this, &LabelFormat::fontSize, fontSize); }
// The colour lies outside the format, so With cannot set it.
TextStyle TextStyle::Colored(Color newColor) const { return {format, newColor}; }

// Works line by line, because a line break inside a run would count as a mark and be moved along
// with the others. This only rearranges marks; shaping the letters is the converters' task.
std::string Persian(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  for (std::string& line : lines) line = PersianLine(line);
  return Join(lines, "\n");
}

// Gives back a lone label when there is no Persian text, and otherwise a frame holding the labels
// "en" and "fa". Callers can therefore rely on a Widget only, not on a Label.
Widget& Caption(Parent parent, const std::string& name, const Place& place, const Text& text,
                const TextStyle& style) {
  if (text.fa.empty()) return Value(parent, name, place, style, text.en);
  Widget& frame = Frame(parent, name, place);
  Label& english = PlainLabel(frame, "en", Fill(), style, text.en);
  Label& persian = PlainLabel(frame, "fa", Fill(), style, Persian(text.fa));
  persian.object().Add<ScrLableFaConvertor>();
  Localizer::Instance()->AddLabels(english.object(), persian.object());
  return frame;
}

// The converter added here reacts to later changes of the text. The text itself is taken as it
// stands, so a caller with Persian marks in it passes it through Persian first, as AddCaptions
// does.
Label& Value(Parent parent, const std::string& name, const Place& place, const TextStyle& style,
             const std::string& text) {
  Label& label = PlainLabel(parent, name, place, style, text);
  label.object().Add<ScrLableFaConvertor_onChange>();
  return label;
}

Sprite& Icon(Parent parent, const std::string& name, const Place& place, const std::string& sprite,
             Color tint) {
  Sprite& icon = Put<Sprite>(parent, name, place);
  icon.SetSpriteName(sprite);
  icon.color = tint;
  return icon;
}

Picture& Photo(Parent parent, const std::string& name, const Place& place) {
  return Put<Picture>(parent, name, place);
}

Sprite& Spinner(Parent parent, const std::string& name, const Place& place) {
  Sprite& spinner = Icon(parent, name, place, "spinner");
  TweenRotation& turn = spinner.object().Add<TweenRotation>();
  // A full turn ends at the angle where it began, so the loop shows no jump, and the linear curve
  // keeps the speed even across the seam.
  turn.to = {0, 0, -360};
  turn.duration = 1;
  turn.curve = curves::Linear;
  turn.style = Tween::Style::loop;
  turn.PlayForward();
  return spinner;
}

// The layers are made from back to front: ground, icon, photo, ring. The photo's inset of 4 equals
// the ring's width, so the two meet at the edge.
PortraitParts Portrait(Parent parent, const std::string& name, const Place& place) {
  Box& root = Patch(parent, name, place, kPanel.top, kButtonRadius);
  Sprite& icon = Icon(root, "Icon", Fill(2));
  // A download has square corners, which must stay inside the round ones of the frame.
  Picture& photo = Photo(root, "Photo", Fill(4));
  Box& frame = Patch(root, "Frame", Fill(), Color::kClear, kButtonRadius);
  frame.style.borderWidth = 4;
  frame.style.border = Color::kWhite;
  frame.color = kLineColor;
  return {root, icon, photo, frame};
}

FigureParts Badge(Parent parent, const std::string& name) {
  // The negative offsets let the dot stick out over the parent's top right corner.
  Sprite& dot = Icon(parent, name, TopRight(-6, -8, 28, 28), SpriteName("bar", kWarning));
  return {dot.object(), dot, Value(dot, "Count", Fill(3), kSmall)};
}

FigureParts LevelBadge(Parent parent, const std::string& name, const Place& place) {
  Sprite& badge = Icon(parent, name, place, "level_badge");
  // Text and inset scale with the badge: a height of 100 gives a font of 48 and an inset of 14.
  const TextStyle style = kTitle.Sized(badge.Height() * 0.48f).Colored(kGold.text);
  return {badge.object(), badge, Value(badge, "Level", Fill(badge.Height() * 0.14f), style)};
}

FigureParts Price(Parent parent, const std::string& name, const Place& place, const std::string& icon,
                  const TextStyle& style) {
  // Everything follows the font: a size of 20 gives an icon of 24 and a gap of 6.
  const float iconSize = style.format.fontSize * 1.2f;
  const Align align = style.format.align;
  // The amount's box is only as wide as its text, so aligning inside it would show nothing. The
  // style's alignment is therefore passed to the row, as 0, 1 or 0.5, and shifts icon and amount
  // together.
  Grid& row = Row(parent, name, place, iconSize / 4,
                  align == Align::left    ? 0
                  : align == Align::right ? 1
                                          : 0.5f);
  Sprite& sprite = Icon(row, "Icon", Center(iconSize, iconSize), icon);
  return {row.object(), sprite, Value(row, "Amount", Center(0, iconSize), style.GrowingWide())};
}

FigureParts MoneyPill(Parent parent, const std::string& name, const Place& place, const std::string& icon,
                      Action onTap) {
  Box& pill = Well(parent, name, place, kRound);
  Sprite& sprite = Icon(pill, "Icon", Left(5, 0, 38, 38), icon);
  // The insets clear what stands at the ends: the icon reaches 5 + 38 = 43, and the plus, present
  // only with an action, takes 6 + 32 = 38. onTap is tested here and below before it is moved
  // from, and that order must stay.
  Label& amount = Value(pill, "Amount", Fill(48, 0, onTap ? 48 : 20, 0), kHeading.Right());
  if (onTap) {
    Icon(Icon(pill, "Plus", Right(6, 0, 32, 32), SpriteName("bar", kGo)), "Sign", Center(24, 24), "plus");
    Tappable(pill, std::move(onTap));
  }
  return {pill.object(), sprite, amount};
}

}  // namespace lumen::theme
