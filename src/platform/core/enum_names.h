#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an enumeration together with its names:
//   NAMED_ENUM(Currency, coin, cash, money = 5);
// Explicit values must be decimal literals. A trailing underscore is not part of a name, so that keywords
// can be names (`register_`). Inside a class, use NAMED_MEMBER_ENUM.
#define NAMED_ENUM(Name, ...)                                                                \
  enum class Name { __VA_ARGS__ };                                                           \
  [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; } \
  static_assert(true)

#define NAMED_MEMBER_ENUM(Name, ...)                                                                \
  enum class Name { __VA_ARGS__ };                                                                  \
  [[maybe_unused]] friend constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; } \
  static_assert(true)

namespace lumen {

template <class Enum>
concept NamedEnum = requires(Enum value) {
  { EnumDeclaration(value) } -> std::same_as<std::string_view>;
};

// The names and values of one enumeration, in the order of their declaration.
class EnumTable {
 public:
  struct Entry {
    std::string name;
    int value;
  };

  explicit EnumTable(std::string_view declaration);

  template <NamedEnum Enum>
  static const EnumTable& Of() {
    static const EnumTable table(EnumDeclaration(Enum{}));
    return table;
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  std::string NameOf(int value) const;
  std::optional<int> Parse(std::string_view text) const;

 private:
  std::vector<Entry> entries_;
};

// A value without a name gives its number.
template <NamedEnum Enum>
std::string EnumName(Enum value) {
  return EnumTable::Of<Enum>().NameOf(static_cast<int>(value));
}

// Accepts a name (exactly, then ignoring case) or any number.
template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
  const std::optional<int> value = EnumTable::Of<Enum>().Parse(text);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <NamedEnum Enum>
std::vector<Enum> EnumValues() {
  std::vector<Enum> values;
  for (const auto& entry : EnumTable::Of<Enum>().Entries()) values.push_back(static_cast<Enum>(entry.value));
  return values;
}

}  // namespace lumen
