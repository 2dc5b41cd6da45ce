/*
 * Turns Persian text from reading order into contextual letter forms laid out from left to right.
 * Text is cut into lines; in each line a letter's form is looked up from its two neighbours, runs
 * of other characters are reversed on their own, and then the whole line is reversed. Word
 * wrapping works on that finished text, so it cuts from the end of the sentence and has to reverse
 * the order of the pieces. The lookup tables are built on first use and only read afterwards.
 */
#include "ui/text/fa.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/text.h"

namespace lumen {
namespace {

// Every listed letter joins the one before it; a `dual` one joins the one after it too.
enum class Joining { right, dual };

// A letter's other presentation forms follow its isolated one: final, then (if dual) initial and medial.
struct Letter {
  char32_t base;
  char32_t isolated;
  Joining joining;
};

using enum Joining;

constexpr Letter kPersianLetters[] = {
    {0x0627, 0xFE8D, right}, {0x0628, 0xFE8F, dual},  {0x067E, 0xFB56, dual},  {0x062A, 0xFE95, dual},
    {0x062B, 0xFE99, dual},  {0x062C, 0xFE9D, dual},  {0x0686, 0xFB7A, dual},  {0x062D, 0xFEA1, dual},
    {0x062E, 0xFEA5, dual},  {0x062F, 0xFEA9, right}, {0x0630, 0xFEAB, right}, {0x0631, 0xFEAD, right},
    {0x0632, 0xFEAF, right}, {0x0698, 0xFB8A, right}, {0x0633, 0xFEB1, dual},  {0x0634, 0xFEB5, dual},
    {0x0635, 0xFEB9, dual},  {0x0636, 0xFEBD, dual},  {0x0637, 0xFEC1, dual},  {0x0638, 0xFEC5, dual},
    {0x0639, 0xFEC9, dual},  {0x063A, 0xFECD, dual},  {0x0641, 0xFED1, dual},  {0x0642, 0xFED5, dual},
    {0x06A9, 0xFB8E, dual},  {0x06AF, 0xFB92, dual},  {0x0644, 0xFEDD, dual},  {0x0645, 0xFEE1, dual},
    {0x0646, 0xFEE5, dual},  {0x0648, 0xFEED, right}, {0x0647, 0xFEE9, dual},  {0x06CC, 0xFBFC, dual},
    {0x0622, 0xFE81, right}};

// Standing alone, these turn into their isolated form, whereas a letter of the list above keeps
// its base code point.
constexpr Letter kArabicLetters[] = {
    {0x064A, 0xFEF1, dual},  {0x0629, 0xFE93, right}, {0x0649, 0xFEEF, right}, {0x0624, 0xFE85, right},
    {0x0623, 0xFE83, right}, {0x0625, 0xFE87, right}, {0x0643, 0xFED9, dual},  {0x0626, 0xFE89, dual}};

// Alone, joined to the previous letter, to the next, to both.
using Shapes = std::array<char32_t, 4>;

// Every letter is found under its base code point and under its isolated form.
struct Tables {
  Tables() {
    for (const Letter& letter : kPersianLetters) Add(letter, letter.base);
    for (const Letter& letter : kArabicLetters) Add(letter, letter.isolated);
  }

  void Add(const Letter& letter, char32_t baseAlone) {
    const bool joinsNext = letter.joining == dual;
    // For 0x0628, isolated 0xFE8F gives final 0xFE90, initial 0xFE91 and medial 0xFE92. A `right`
    // letter has no form that joins onward, so its last two slots repeat isolated and final:
    // 0xFE8D and 0xFE8E for 0x0627.
    const char32_t initial = letter.isolated + (joinsNext ? 2 : 0);
    charStorage[letter.base] = {baseAlone, letter.isolated + 1, initial, initial + 1};
    charStorage[letter.isolated] = {letter.isolated, letter.isolated + 1, initial, initial + 1};
    boolStorage[letter.base] = boolStorage[letter.isolated] = {joinsNext, true};
  }

  struct Joins {
    bool next = false;
    bool previous = false;
  };

  // Codes outside the tables, such as 0, a space or the zero-width non-joiner, join on neither
  // side, so a letter beside them is shaped as at a word's edge.
  Joins JoinsOf(char32_t code) const {
    const auto found = boolStorage.find(code);
    return found == boolStorage.end() ? Joins{} : found->second;
  }

  std::unordered_map<char32_t, Shapes> charStorage;
  std::unordered_map<char32_t, Joins> boolStorage;
};

bool IsWhiteSpace(char32_t code) {
  constexpr std::u32string_view kOthers = U" \x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
  // The zero-width non-joiner, 0x200C, falls outside the range, so the two halves it separates
  // still count as one word.
  return (code >= U'\t' && code <= U'\r') || (code >= 0x2000 && code <= 0x200A) ||
         kOthers.find(code) != kOthers.npos;
}

std::string JoinReversed(std::vector<std::string> lines) {
  std::ranges::reverse(lines);
  return Join(lines, "\n");
}

// Appends a run of other characters reversed, except the white space at its ends: that stays where it was
// typed, between the run and its Persian neighbours, instead of moving to the far end of the run.
void AppendRun(std::u32string& output, std::u32string_view run) {
  const auto isSpace = [](char32_t code) { return IsWhiteSpace(code); };
  const std::size_t lead = std::ranges::find_if_not(run, isSpace) - run.begin();
  // A run of nothing but white space is all lead; counting it as tail too would append it twice.
  const std::size_t tail =
      lead < run.size() ? std::find_if_not(run.rbegin(), run.rend(), isSpace) - run.rbegin() : 0;
  output += run.substr(0, lead);
  const std::u32string_view words = run.substr(lead, run.size() - lead - tail);
  output.append(words.rbegin(), words.rend());
  output += run.substr(run.size() - tail);
}

}  // namespace

std::string Fa::faConvert(std::string_view input) {
  // CR LF pairs are replaced first, or each would become two line breaks.
  std::vector<std::string> lines = Split(ReplaceAll(ReplaceAll(input, "\r\n", "\n"), "\r", "\n"), '\n');
  if (lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) line = faConvertLine(line);
  return Join(lines, "\n");
}

std::string Fa::faConvertLine(std::string_view input) {
  const std::u32string line = DecodeUtf8(input);
  // A line with no Persian is already in visual order and must not be reversed.
  if (std::ranges::none_of(line, isFarsi)) return std::string(input);
  std::u32string output;
  // Other characters are reversed twice, and so keep their reading order.
  std::u32string pending;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!isFarsi(line[i])) {
      pending += line[i];
      continue;
    }
    AppendRun(output, pending);
    pending.clear();
    // Neighbours come from `line`, not from `output`, because the tables have no entries for
    // final, initial or medial forms. In 0x0628 0x0627 the first letter becomes 0xFE91 and the
    // second 0xFE8E; the reversal below then puts 0xFE8E first.
    output += convertChar(i > 0 ? line[i - 1] : 0, line[i], i + 1 < line.size() ? line[i + 1] : 0);
  }
  AppendRun(output, pending);
  std::ranges::reverse(output);
  return EncodeUtf8(output);
}

char32_t Fa::convertChar(char32_t prev, char32_t curr, char32_t next) {
  static const Tables tables;
  const auto shapes = tables.charStorage.find(curr);
  if (shapes == tables.charStorage.end()) return curr;
  // `prev` decides whether 1 is added and `next` whether 2 is. A dual letter between two others
  // has 1 + 2 = 3, its medial form.
  return shapes->second[tables.JoinsOf(prev).next + 2 * tables.JoinsOf(next).previous];
}

bool Fa::isFarsi(char32_t ch) { return (ch >= 0x0600 && ch <= 0x06FF) || (ch >= 0xFE70 && ch <= 0xFEFF); }

std::string WordSpliter::SplitTheWord(std::string_view textToSplit, int wordNum) {
  const std::string shaped = Fa::faConvert(textToSplit);
  if (wordNum <= 0) return shaped;

  std::vector<std::string> lines;
  std::u32string line;
  int words = 0;
  // The added space closes the last word. Each white-space character ends a word here. With
  // `wordNum` 2, five words are cut from the left as 2, 2 and 1, so after the reversal the top
  // line holds one word.
  for (const char32_t code : DecodeUtf8(shaped) + U' ') {
    line += IsWhiteSpace(code) ? U' ' : code;
    if (IsWhiteSpace(code) && ++words % wordNum == 0) lines.push_back(EncodeUtf8(std::exchange(line, {})));
  }
  // Nothing is left when the count divides evenly, and pushing it then would add a blank line.
  if (!line.empty()) lines.push_back(EncodeUtf8(line));
  // The shaped text is reversed, so its first words end the sentence.
  return JoinReversed(std::move(lines));
}

std::string WordSpliter::SplitTheWord(std::string_view textToSplit) {
  return JoinReversed(Split(textToSplit, '\n'));
}

}  // namespace lumen
