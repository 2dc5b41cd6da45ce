#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "session/option.h"
#include "support/phone.h"

namespace lumen::test {

// A language and a screen shape in which every screen is photographed.
struct Look {
  PhoneOptions Options() const { return {.width = width, .height = height}; }

  const char* name;
  Languege language;
  int width;
  int height;
};

inline constexpr Look kLooks[] = {
    {"en", Languege::eng, 1280, 720},       {"fa", Languege::fa, 1280, 720},
    {"tablet", Languege::eng, 1024, 768},   {"wide", Languege::fa, 2400, 1080},
    {"tablet_fa", Languege::fa, 1024, 768}, {"wide_en", Languege::eng, 2400, 1080}};

inline void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// Inside a phone: the texts of a page that run into one another or had to shrink below what can be read.
// With a name, only those in that object count: a popup, or a screen that covers another.
std::vector<std::string> CrampedTexts(const std::string& within = "");

}  // namespace lumen::test
