/*
 * Parses the source text of an enumerator list once, then answers lookups in both directions by
 * scanning the entries in declaration order.
 */
#include "platform/core/enum_names.h"

#include "platform/core/text.h"

namespace lumen {

EnumTable::EnumTable(std::string_view declaration) {
  int next = 0;
  for (const std::string& enumerator : Split(declaration, ',')) {
    const std::vector<std::string> sides = Split(enumerator, '=');
    std::string_view name = Trim(sides.front());
    if (name.empty()) continue;
    if (name.ends_with('_')) name.remove_suffix(1);
    // Counting goes on from an explicit value: `coin, cash, money = 5, gem` gives 0, 1, 5, 6.
    if (sides.size() > 1) next = ParseNumber<int>(sides.back()).value();
    entries_.push_back({std::string(name), next++});
  }
}

std::string EnumTable::NameOf(int value) const {
  for (const Entry& entry : entries_) {
    // Where two names share a value, the one declared first wins.
    if (entry.value == value) return entry.name;
  }
  return std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
  text = Trim(text);
  for (const Entry& entry : entries_) {
    if (entry.name == text) return entry.value;
  }
  for (const Entry& entry : entries_) {
    if (EqualsIgnoreCase(entry.name, text)) return entry.value;
  }
  return ParseNumber<int>(text);
}

}  // namespace lumen
