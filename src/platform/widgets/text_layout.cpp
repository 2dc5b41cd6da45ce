/*
 * Turns UTF-8 into characters with a colour each, and breaks a text into measured lines. Parse
 * strips colour tags and invisible characters, keeping the open colours on a stack. Break hands
 * each stretch between line feeds to a LineBreaker, which keeps it whole when it fits and
 * otherwise fills lines word by word. Lines are index ranges into the text, so they hold only
 * while that text is unchanged.
 */
#include "platform/widgets/text_layout.h"

#include <algorithm>
#include <utility>

#include "platform/core/text.h"

namespace lumen {
namespace {

// Arabic script reaches further below the line than Latin does.
constexpr float kLineSpacing = 1.3f;
constexpr std::u32string_view kColorTag = U"<color=";
constexpr std::u32string_view kColorEndTag = U"</color>";

bool IsArabicScript(char32_t code) {
  return (code >= 0x0600 && code <= 0x06FF) || (code >= 0xFB50 && code <= 0xFDFF) ||
         (code >= 0xFE70 && code <= 0xFEFC);
}

// Carriage returns, joiners and direction marks have no picture.
bool IsInvisible(char32_t code) {
  return code == U'\r' || (code >= 0x200B && code <= 0x200F) || code == 0xFEFF;
}

// Takes a colour tag off the front of `rest`, if one stands there.
bool TakeTag(std::u32string_view& rest, std::vector<Color>& colors) {
  // With no colour open, an end tag is not taken and stays in the text.
  if (rest.starts_with(kColorEndTag) && !colors.empty()) {
    colors.pop_back();
    rest.remove_prefix(kColorEndTag.size());
    return true;
  }
  if (!rest.starts_with(kColorTag)) return false;
  const std::size_t end = rest.find(U'>');
  if (end == rest.npos) return false;
  const auto color = Color::Parse(EncodeUtf8(rest.substr(kColorTag.size(), end - kColorTag.size())));
  // Nothing has been removed from `rest` yet, so a tag whose colour does not parse is shown as
  // typed.
  if (!color) return false;
  colors.push_back(*color);
  rest.remove_prefix(end + 1);
  return true;
}

// Fills lines with the words of one paragraph after another.
struct LineBreaker {
  TextLayout::Line Measure(std::size_t begin, std::size_t end, bool rightToLeft) const {
    return {begin, end, font.Measure(text.substr(begin, end - begin), fontSize), rightToLeft};
  }

  std::vector<TextLayout::Line> Words(std::size_t begin, std::size_t end) const {
    std::vector<TextLayout::Line> words;
    // Spaces belong to no word. When only spaces are left the search gives npos, which is not
    // below `end`, and the loop stops.
    while ((begin = text.find_first_not_of(U' ', begin)) < end) {
      const std::size_t wordEnd = std::min(text.find(U' ', begin), end);
      words.push_back({std::exchange(begin, wordEnd), wordEnd});
    }
    return words;
  }

  void AddParagraph(std::size_t begin, std::size_t end) {
    const bool rightToLeft = std::ranges::any_of(text.substr(begin, end - begin), IsArabicScript);
    const TextLayout::Line whole = Measure(begin, end, rightToLeft);
    if (!wrapWidth || whole.width <= *wrapWidth) return lines.push_back(whole);

    std::vector<TextLayout::Line> words = Words(begin, end);
    if (rightToLeft) PutInReadingOrder(words);
    const std::size_t firstLine = lines.size();
    for (const TextLayout::Line& word : words) {
      // The size check keeps the first word off the previous paragraph's last line. A word wider
      // than the wrap width gets its own line, since words are not split.
      if (lines.size() == firstLine || !Extend(lines.back(), word)) {
        lines.push_back(Measure(word.begin, word.end, rightToLeft));
      }
    }
  }

  // A right-to-left line is read from its last word back, but a run of words in another script, such as a
  // Latin name or a time, reads forwards and so goes on together.
  void PutInReadingOrder(std::vector<TextLayout::Line>& words) const {
    std::ranges::reverse(words);
    const auto isForwards = [this](const TextLayout::Line& word) {
      return std::ranges::none_of(text.substr(word.begin, word.end - word.begin), IsArabicScript);
    };
    // Puts each forwards run back in its text order. If words 1 and 2 of 0 to 3 are Latin, the
    // reversal gave 3 2 1 0 and this makes it 3 1 2 0.
    for (auto run = words.begin(); run != words.end();) {
      const auto runEnd = std::find_if_not(run, words.end(), isForwards);
      std::reverse(run, runEnd);
      run = runEnd == words.end() ? runEnd : runEnd + 1;
    }
  }

  // The new span reaches from the lower begin to the higher end, whichever side the word is on,
  // and takes in what lies between: joining word 1 to a line holding word 3 brings word 2 along.
  // The line is left as it was when the result is too wide.
  bool Extend(TextLayout::Line& line, const TextLayout::Line& word) const {
    const auto longer =
        Measure(std::min(line.begin, word.begin), std::max(line.end, word.end), line.rightToLeft);
    if (longer.width > *wrapWidth) return false;
    line = longer;
    return true;
  }

  std::u32string_view text;
  const Font& font;
  float fontSize;
  std::optional<float> wrapWidth;
  std::vector<TextLayout::Line> lines;
};

}  // namespace

StyledText StyledText::Parse(std::string_view utf8, bool markup) {
  const std::u32string source = DecodeUtf8(utf8);
  StyledText styled;
  std::vector<Color> colors;
  for (std::u32string_view rest = source; !rest.empty();) {
    if (markup && TakeTag(rest, colors)) continue;
    const char32_t code = rest.front();
    rest.remove_prefix(1);
    if (IsInvisible(code)) continue;
    styled.characters += code == U'\t' ? U' ' : code;
    // Pushed for every character kept, even without a colour, so that both sequences share their
    // indices.
    styled.colors.push_back(colors.empty() ? std::nullopt : std::optional(colors.back()));
  }
  return styled;
}

TextLayout TextLayout::Break(std::u32string_view text, const Font& font, float fontSize,
                             std::optional<float> wrapWidth) {
  LineBreaker breaker{text, font, fontSize, wrapWidth, {}};
  // `<=` gives an empty text one empty line, and a text that ends in a line feed an empty last
  // one: "a\n" makes two lines.
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find(U'\n', begin), text.size());
    breaker.AddParagraph(begin, end);
    begin = end + 1;
  }
  TextLayout layout{std::move(breaker.lines), fontSize, fontSize * kLineSpacing};
  for (const Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
  return layout;
}

}  // namespace lumen
