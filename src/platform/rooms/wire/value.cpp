/*
 * Builds and prints values, merges and prints property tables, and checks enumeration numbers for
 * the codecs. Printing visits the content, which picks the `Describe` overload for the held kind;
 * an array goes back through `Value::ToString` for each element, so nested arrays print by
 * recursion.
 */
#include "platform/rooms/wire/value.h"

#include <fmt/format.h>

#include <algorithm>

namespace lumen::rooms {
namespace {

std::string Describe(std::monostate) { return "null"; }
std::string Describe(bool flag) { return flag ? "True" : "False"; }
std::string Describe(std::int32_t number) { return fmt::to_string(number); }
std::string Describe(float number) { return fmt::to_string(number); }
std::string Describe(const std::string& text) { return text; }
std::string Describe(const Bytes& bytes) { return fmt::format("byte[{}]", bytes.size()); }
std::string Describe(const Vector2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string Describe(const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Describe(const Quaternion& q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }

std::string Describe(const Value::Array& values) {
  std::vector<std::string> texts;
  for (const Value& value : values) texts.push_back(value.ToString());
  return fmt::format("[{}]", fmt::join(texts, ", "));
}

}  // namespace

Value::Value() = default;
Value::Value(bool flag) : content_(flag) {}
Value::Value(std::int32_t number) : content_(number) {}
Value::Value(float number) : content_(number) {}
// Without this overload a string literal would become a bool, because a pointer converts to bool
// ahead of any conversion to `std::string`. The text must not be null.
Value::Value(const char* text) : content_(std::string(text)) {}
Value::Value(std::string text) : content_(std::move(text)) {}
Value::Value(Bytes bytes) : content_(std::move(bytes)) {}
Value::Value(Vector2 vector) : content_(vector) {}
Value::Value(Vector3 vector) : content_(vector) {}
Value::Value(Quaternion rotation) : content_(rotation) {}
Value::Value(Array values) : content_(std::move(values)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Only null counts as empty: a text or an array without elements is still a held value.
bool Value::IsEmpty() const { return As<std::monostate>() != nullptr; }

std::string Value::ToString() const {
  return std::visit([](const auto& held) { return Describe(held); }, content_);
}

bool IsDeclared(const EnumTable& table, int number) {
  return std::ranges::count(table.Entries(), number, &EnumTable::Entry::value) > 0;
}

// Keys are added or overwritten, never removed: {a=1, b=2} merged with {b=null} gives {a=1,
// b=null}.
void Merge(Properties& properties, const Properties& changes) {
  for (const auto& [key, value] : changes) properties.insert_or_assign(key, value);
}

std::string ToString(const Properties& properties) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : properties) entries.push_back(key + "=" + value.ToString());
  // The doubled braces print as single ones, so an empty table gives {}. Entries come in the map's
  // key order.
  return fmt::format("{{{}}}", fmt::join(entries, ", "));
}

}  // namespace lumen::rooms
