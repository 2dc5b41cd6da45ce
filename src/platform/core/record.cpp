/*
 * Moves values between JSON and records. A field table walks the members of an object, finds the
 * entry for each key and calls its converter, which comes back through the codecs, so nested
 * records recurse through the same code. The helpers in `detail` do the lenient conversions and
 * share ThrowMismatch for their failures.
 */
#include "platform/core/record.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/text.h"

namespace lumen {
namespace {

[[noreturn]] void ThrowMismatch(const Json& json, std::string_view expected) {
  throw JsonError(fmt::format("expected {}, found {}", expected, json.type_name()));
}

std::optional<int64_t> AsInteger(const Json& json) {
  // Comes first because an unsigned number also counts as an integer below, where a value above
  // INT64_MAX would turn negative.
  if (json.is_number_unsigned() && json.get<uint64_t>() > INT64_MAX) return std::nullopt;
  if (json.is_number_integer()) return json.get<int64_t>();
  if (json.is_string()) return ParseNumber<int64_t>(json.get_ref<const std::string&>());
  if (json.is_boolean()) return json.get<bool>();
  // The bound keeps llrint within int64_t and also turns away NaN, for which the comparison is
  // false. Halves go to the even neighbour in the default rounding mode: 2.5 reads as 2, 3.5 as 4.
  if (json.is_number_float() && std::abs(json.get<double>()) < 0x1p63) return std::llrint(json.get<double>());
  return std::nullopt;
}

}  // namespace

Json ParseObject(std::string_view text, std::initializer_list<std::string_view> requiredKeys) {
  Json object = ParseJson(text);
  if (!object.is_object()) ThrowMismatch(object, "an object");
  for (const std::string_view key : requiredKeys) Member(object, key);
  return object;
}

const UntypedFieldTable::Entry* UntypedFieldTable::Find(std::string_view key) const {
  // The exact match gets a full pass first, so keys that differ only in case each find their own
  // field.
  for (const Entry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  for (const Entry& entry : entries_) {
    if (EqualsIgnoreCase(entry.key, key)) return &entry;
  }
  return nullptr;
}

void UntypedFieldTable::Read(const Json& object, void* record) const {
  if (object.is_null()) return;
  if (!object.is_object()) ThrowMismatch(object, "an object");
  // Fields are set one by one, so a throw leaves those already read changed.
  for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
    const Entry* entry = Find(key);
    if (!entry || !entry->read) continue;
    try {
      entry->read(value, record);
    } catch (const JsonError& failure) {
      // Each level puts its key in front, so a failure deep inside reads like `avatar: prize:
      // expected an integer in range, found string`.
      throw JsonError(fmt::format("{}: {}", key, failure.what()));
    }
  }
}

Json UntypedFieldTable::Write(const void* record, EnumStyle style) const {
  Json object = Json::object();
  auto& members = object.get_ref<Json::object_t&>();
  // Growing would copy every member written so far.
  members.reserve(entries_.size());
  // emplace_back does not look for an equal key, so the table must list each key once.
  for (const Entry& entry : entries_) members.emplace_back(entry.key, entry.write(record, style));
  return object;
}

int64_t detail::ReadInteger(const Json& json, int64_t lowest, int64_t highest) {
  const std::optional<int64_t> value = AsInteger(json);
  // Checked before the caller narrows the value: 300 for an 8-bit unsigned field throws instead of
  // becoming 44.
  if (!value || *value < lowest || *value > highest) ThrowMismatch(json, "an integer in range");
  return *value;
}

double detail::ReadNumber(const Json& json) {
  if (json.is_number()) return json.get<double>();
  const auto value =
      json.is_string() ? ParseNumber<double>(json.get_ref<const std::string&>()) : std::nullopt;
  if (!value || !std::isfinite(*value)) ThrowMismatch(json, "a number");
  return *value;
}

int detail::ReadEnum(const Json& json, const EnumTable& table) {
  const std::optional<int> value = table.Parse(JsonText(json));
  if (!value) ThrowMismatch(json, "a name or number of the enumeration");
  return *value;
}

void detail::RequireArray(const Json& json) {
  if (!json.is_array()) ThrowMismatch(json, "an array");
}

void JsonCodec<bool>::Read(const Json& json, bool& value) {
  if (json.is_null()) return;
  // Any number but zero is true, 0.5 included.
  const std::optional<bool> read = json.is_number() ? json.get<double>() != 0 : ParseBool(JsonText(json));
  if (!read) ThrowMismatch(json, "a boolean");
  value = *read;
}

Json JsonCodec<bool>::Write(const bool& value, EnumStyle) { return value; }

void JsonCodec<std::string>::Read(const Json& json, std::string& value) { value = JsonText(json); }

Json JsonCodec<std::string>::Write(const std::string& value, EnumStyle) { return value; }

void JsonCodec<Json>::Read(const Json& json, Json& value) { value = json; }

Json JsonCodec<Json>::Write(const Json& value, EnumStyle) { return value; }

namespace {
const FieldTable<Vector2>& Vector2Fields() {
  static const FieldTable<Vector2> fields{{"x", &Vector2::x}, {"y", &Vector2::y}};
  return fields;
}

const FieldTable<Vector3>& Vector3Fields() {
  static const FieldTable<Vector3> fields{{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
  return fields;
}
}  // namespace

void JsonCodec<Vector2>::Read(const Json& json, Vector2& value) { Vector2Fields().Read(json, value); }

Json JsonCodec<Vector2>::Write(const Vector2& value, EnumStyle style) {
  return Vector2Fields().Write(value, style);
}

// Absent axes keep their values: reading {"y": 2} into (1, 1, 1) gives (1, 2, 1).
void JsonCodec<Vector3>::Read(const Json& json, Vector3& value) { Vector3Fields().Read(json, value); }

Json JsonCodec<Vector3>::Write(const Vector3& value, EnumStyle style) {
  return Vector3Fields().Write(value, style);
}

void JsonCodec<Color>::Read(const Json& json, Color& value) {
  if (!json.is_null()) value = Color::Parse(JsonText(json)).value_or(Color::kWhite);
}

Json JsonCodec<Color>::Write(const Color& value, EnumStyle) { return value.ToHex(); }

}  // namespace lumen
