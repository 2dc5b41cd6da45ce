/*
 * Converts text between UTF-8, UTF-16 and code points, and builds the case, trimming, splitting
 * and formatting helpers on that. Decoding goes through TakeCodePoint, which eats a view from the
 * front, and encoding through EncodeUtf8, so both directions replace bad input with U+FFFD instead
 * of failing. Case mapping decodes, maps each point and encodes again. The functions keep no state
 * between calls.
 */
#include "platform/core/text.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace lumen {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t point) { return point >= 0xD800 && point <= 0xDFFF; }

// Removes one code point from the front of `text`, which must not be empty. It takes at least one
// byte even from malformed input, so loops that call it until the text is empty come to an end.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 0x80 to 0xBF can only continue a sequence, and leads above 0xF4 would pass U+10FFFF.
  if (lead < 0xC0 || lead > 0xF4) return kReplacement;

  const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
  char32_t point = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    // The byte that breaks a sequence stays in `text` and is read as the next lead, so C3 41 gives
    // U+FFFD and then 'A'.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    point = point << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // The smallest point that needs each length, indexed by the number of following bytes. C0 80
  // decodes to 0, below 0x80, and is refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  return point < kSmallest[following] || point > 0x10FFFF || IsSurrogate(point) ? kReplacement : point;
}

struct CaseRange {
  char32_t firstUpper;
  char32_t lastUpper;
  char32_t distance;
};
// The gaps matter: 0xD7 is the multiplication sign, and 0x3A2 is unassigned, its counterpart 0x3C2
// being the final sigma, which Upper leaves alone. A range may hold only letters whose lower case
// lies at the same distance, as 0x400 + 80 = 0x450.
constexpr CaseRange kCaseRanges[] = {{'A', 'Z', 32},     {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},
                                     {0x391, 0x3A1, 32}, {0x3A3, 0x3AB, 32}, {0x400, 0x40F, 80},
                                     {0x410, 0x42F, 32}};

char32_t Lower(char32_t point) {
  for (const auto& [first, last, distance] : kCaseRanges) {
    if (point >= first && point <= last) return point + distance;
  }
  return point;
}

char32_t Upper(char32_t point) {
  for (const auto& [first, last, distance] : kCaseRanges) {
    if (point >= first + distance && point <= last + distance) return point - distance;
  }
  return point;
}

// Works on whole code points, since mapping single bytes would break up longer sequences.
// Malformed bytes come back as U+FFFD.
std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t)) {
  std::u32string points = DecodeUtf8(text);
  std::transform(points.begin(), points.end(), points.begin(), map);
  return EncodeUtf8(points);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  while (!text.empty()) points += TakeCodePoint(text);
  return points;
}

std::string OneLine(std::string_view text, std::size_t longest) {
  std::u32string points;
  // Counts code points, not bytes, and stops decoding at the limit, so the cost of a huge text is
  // bounded by `longest`. Each control character gives its own space: "\r\n" becomes two.
  while (!text.empty() && points.size() < longest) {
    const char32_t point = TakeCodePoint(text);
    const bool breaksLine =
        point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
    points += breaksLine ? U' ' : point;
  }
  return EncodeUtf8(points);
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string text;
  for (char32_t point : codePoints) {
    // Surrogates and points past U+10FFFF have no UTF-8 form. FromUtf16 relies on this to replace
    // the unpaired surrogates it passes on.
    if (point > 0x10FFFF || IsSurrogate(point)) point = kReplacement;
    const int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    // The lead carries the bits left above the six that each following byte holds: 0x20AC gives
    // E2, then 82 and AC.
    text += static_cast<char>(kLeads[following] | point >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (point >> (6 * i) & 0x3F));
  }
  return text;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (const char32_t point : DecodeUtf8(text)) {
    if (point < 0x10000) {
      units += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D. The low ten bits, 0x200,
      // give DE00; the subtraction cannot change them, so the next line skips it.
      units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::u32string points;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    // Joins a high surrogate only with a low one right after it, and the `++i` below then consumes
    // both. The size test keeps a high surrogate at the end from reading past it.
    if ((point & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00) {
      point = 0x10000 + ((point & 0x3FF) << 10 | (units[++i] & 0x3FF));
    }
    points += point;
  }
  return EncodeUtf8(points);
}

std::string ToLower(std::string_view text) { return MapCodePoints(text, Lower); }

std::string ToUpper(std::string_view text) { return MapCodePoints(text, Upper); }

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
  const auto fold = [](char letter) {
    return letter >= 'A' && letter <= 'Z' ? letter + ('a' - 'A') : letter;
  };
  // With both ends given, texts of different length compare unequal instead of being read past the
  // shorter one.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [&](char a, char b) { return fold(a) == fold(b); });
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpace);
  // Only white space, or nothing at all; the last position below would be npos too.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // Each round cuts off the piece and its separator, so the rest after the last separator is
  // always added below: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
  for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever, so it leaves the text unchanged. Replacements are
  // not searched again: "aaa" with "aa" to "b" gives "ba".
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoreCase(Trim(text), "true")) return true;
  if (EqualsIgnoreCase(Trim(text), "false")) return false;
  return std::nullopt;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string FloatText(float value) { return fmt::format("{:.7G}", value); }

std::string TypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence std::free as the deleter. It returns null on
  // failure, and the mangled name is used then.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return ReplaceAll(name ? name.get() : type.name(), "lumen::", "");
}

}  // namespace lumen
