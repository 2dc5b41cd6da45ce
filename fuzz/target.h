#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Each *_fuzz.cpp defines `Seeds` and `Feed`; tools/fuzz.sh builds and runs it.
namespace lumen::fuzz {

// Well-formed inputs to start from.
std::vector<std::string> Seeds();
// A crash, a hang, an exception that escapes and one that is logged are all findings.
void Feed(std::string_view input);

// One of the ways in which the game reads a text from outside.
struct Reader {
  // May refuse the text by throwing.
  std::function<void(std::string_view text)> read;
  std::string example;
};

// For targets that are a list of readers: an input's first byte picks one.
std::vector<std::string> SeedsOf(const std::vector<Reader>& readers);
void FeedOneOf(const std::vector<Reader>& readers, std::string_view input);

// A profile with one entry in most of its lists.
std::string ExampleProfile();
// A room of two with its match.
std::string ExampleRoom();

}  // namespace lumen::fuzz
