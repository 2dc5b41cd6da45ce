#pragma once

#include <string>
#include <string_view>

namespace lumen {

// Prepares Persian text for labels, which draw code points left to right and join nothing: each letter
// becomes its contextual form and each line is put into visual order. Shaping a text twice garbles it.
class Fa {
 public:
  // Shapes every line of the text; the lines keep their order.
  static std::string faConvert(std::string_view input);
  static std::string faConvertLine(std::string_view input);
  // The form of `curr` between its neighbours in reading order (0 for none).
  static char32_t convertChar(char32_t prev, char32_t curr, char32_t next);
  static bool isFarsi(char32_t ch);
};

// Breaks shaped text into lines, so that a sentence starts on the top line.
class WordSpliter {
 public:
  // Shapes the text and puts `wordNum` words on each line; 0 shapes without breaking.
  static std::string SplitTheWord(std::string_view textToSplit, int wordNum);
  // Reverses the order of the lines, without shaping.
  static std::string SplitTheWord(std::string_view textToSplit);
};

}  // namespace lumen
