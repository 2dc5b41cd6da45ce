#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumen::Velora::Utils {

// Words and their meanings, in order. No word occurs twice: the first one wins.
using WordList = std::vector<std::pair<std::string, std::string>>;

// Reads an asset of the form <Table><Row><string>word</string><string>meaning</string></Row>...</Table>.
// Entities stay as written. A missing asset, malformed XML or a short row throws.
WordList XML_Parse(std::string_view XML_FileLocation);
WordList ParseWordList(std::string_view xml);

// Keeps the words whose number of characters lies between the two, both included.
WordList RemoveUsslessWords(int maxNoOfWord, int minNoOfWord, WordList DictToModify);
WordList RemoveWordsWith(std::string_view alphabet, WordList DictToModify);
WordList ReplaceWordsAlphabet(std::string_view oldAlphabet, std::string_view newAlphabet,
                              const WordList& DictToModify);

}  // namespace lumen::Velora::Utils
