#include "servicelib/word_lists.h"

#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/assets.h"
#include "platform/core/text.h"

namespace lumen::Velora::Utils {
namespace {

WordList WithoutRepeats(const WordList& words) {
  std::unordered_set<std::string_view> seen;
  WordList unique;
  for (const auto& entry : words) {
    if (seen.insert(entry.first).second) unique.push_back(entry);
  }
  return unique;
}

std::string CellText(const pugi::xml_node& cell) {
  if (!cell) throw std::runtime_error("A row of the word list lacks a string");
  std::ostringstream xml;
  for (const pugi::xml_node& child : cell) child.print(xml, "", pugi::format_raw | pugi::format_no_escapes);
  return std::string(Trim(xml.str()));
}

}  // namespace

WordList XML_Parse(std::string_view XML_FileLocation) {
  return ParseWordList(Assets::ReadText(XML_FileLocation).value());
}

WordList ParseWordList(std::string_view xml) {
  pugi::xml_document document;
  const auto parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_escapes);
  if (!parsed) throw std::runtime_error(std::string("The word list is not XML: ") + parsed.description());

  WordList words;
  for (const pugi::xml_node& row : document.child("Table").children("Row")) {
    const pugi::xml_node word = row.child("string");
    words.emplace_back(CellText(word), CellText(word.next_sibling("string")));
  }
  return WithoutRepeats(words);
}

WordList RemoveUsslessWords(int maxNoOfWord, int minNoOfWord, WordList DictToModify) {
  std::erase_if(DictToModify, [&](const auto& entry) {
    const auto length = std::ssize(DecodeUtf8(entry.first));
    return length < minNoOfWord || length > maxNoOfWord;
  });
  return DictToModify;
}

WordList RemoveWordsWith(std::string_view alphabet, WordList DictToModify) {
  std::erase_if(DictToModify,
                [&](const auto& entry) { return entry.first.find(alphabet) != std::string::npos; });
  return DictToModify;
}

WordList ReplaceWordsAlphabet(std::string_view oldAlphabet, std::string_view newAlphabet,
                              const WordList& DictToModify) {
  WordList replaced;
  for (const auto& [word, meaning] : DictToModify) {
    replaced.emplace_back(ReplaceAll(word, oldAlphabet, newAlphabet), meaning);
  }
  return WithoutRepeats(replaced);
}

}  // namespace lumen::Velora::Utils
