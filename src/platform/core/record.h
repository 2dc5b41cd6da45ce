#pragma once

// Reads and writes records as JSON through one table of their fields.
//
//   struct Avatar {                                  // in the header, with only json_fwd.h
//     std::optional<std::string> name;
//     int prize = 0;
//     static const FieldTable<Avatar>& Fields();
//   };
//
//   const FieldTable<Avatar>& Avatar::Fields() {     // in the source file
//     static const FieldTable<Avatar> fields{{"name", &Avatar::name}, {"prize", &Avatar::prize}};
//     return fields;
//   }
//
// Reading is lenient: keys match exactly and then ignoring case, unknown members are ignored, absent ones
// keep their defaults, and numbers, booleans and texts convert into each other where that makes sense.
// Null empties a text, list, optional or pointer and leaves any other field as it was. A value that cannot
// be converted throws JsonError. Specialise JsonCodec to teach it another type.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace lumen {

template <class T>
void ReadJsonInto(const Json& json, T& value) {
  JsonCodec<T>::Read(json, value);
}

template <class T>
T ReadJson(const Json& json) {
  T value{};
  ReadJsonInto(json, value);
  return value;
}

// Throws unless the text is a JSON object that has every one of the keys.
Json ParseObject(std::string_view text, std::initializer_list<std::string_view> requiredKeys = {});

template <class T>
T ParseRecord(std::string_view text) {
  return ReadJson<T>(ParseObject(text));
}

// For strict readers: throws when the member is missing.
template <class T>
T ReadMember(const Json& object, std::string_view key) {
  return ReadJson<T>(Member(object, key));
}

// The fallback serves when the member is missing or null.
template <class T>
T ReadMemberOr(const Json& object, std::string_view key, T fallback) {
  const Json* member = FindMember(object, key);
  return member && !member->is_null() ? ReadJson<T>(*member) : fallback;
}

template <class T>
Json WriteJson(const T& value, EnumStyle style = EnumStyle::names) {
  return JsonCodec<T>::Write(value, style);
}

// The part of a field table that does not depend on the record's type.
class UntypedFieldTable {
 protected:
  struct Entry {
    std::string_view key;
    std::function<void(const Json&, void*)> read;
    std::function<Json(const void*, EnumStyle)> write;
  };

  void Read(const Json& object, void* record) const;
  Json Write(const void* record, EnumStyle style) const;

  std::vector<Entry> entries_;

 private:
  const Entry* Find(std::string_view key) const;
};

template <class Record>
class FieldTable : UntypedFieldTable {
 public:
  struct Field : Entry {
    template <class Value, class Owner>
    requires std::is_object_v<Value> Field(std::string_view key, Value Owner::*member)
        : Entry{key,
                [member](const Json& json, void* record) {
                  ReadJsonInto(json, static_cast<Record*>(record)->*member);
                },
                [member](const void* record, EnumStyle style) {
                  return WriteJson(static_cast<const Record*>(record)->*member, style);
                }} {}

    // A derived value: written, and ignored when read.
    template <class Value, class Owner>
    Field(std::string_view key, Value (Owner::*getter)() const)
        : Entry{key, nullptr, [getter](const void* record, EnumStyle style) {
                  return WriteJson((static_cast<const Record*>(record)->*getter)(), style);
                }} {}
  };

  FieldTable(std::initializer_list<Field> fields) { entries_.assign(fields.begin(), fields.end()); }

  void Read(const Json& object, Record& record) const { UntypedFieldTable::Read(object, &record); }
  Json Write(const Record& record, EnumStyle style) const { return UntypedFieldTable::Write(&record, style); }
};

namespace detail {
int64_t ReadInteger(const Json& json, int64_t lowest, int64_t highest);
double ReadNumber(const Json& json);
int ReadEnum(const Json& json, const EnumTable& table);
void RequireArray(const Json& json);
}  // namespace detail

template <class T>
requires requires { T::Fields(); }
struct JsonCodec<T> {
  static void Read(const Json& json, T& record) { T::Fields().Read(json, record); }
  static Json Write(const T& record, EnumStyle style) { return T::Fields().Write(record, style); }
};

template <std::integral T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value) {
    constexpr auto kHighest = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    if (!json.is_null())
      value = static_cast<T>(detail::ReadInteger(json, std::numeric_limits<T>::min(), kHighest));
  }
  static Json Write(T value, EnumStyle) { return value; }
};

template <std::floating_point T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value) {
    if (!json.is_null()) value = static_cast<T>(detail::ReadNumber(json));
  }
  static Json Write(float value, EnumStyle) { return JsonFloat(value); }
  static Json Write(double value, EnumStyle) { return value; }
};

template <NamedEnum T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value) {
    if (!json.is_null()) value = static_cast<T>(detail::ReadEnum(json, EnumTable::Of<T>()));
  }
  static Json Write(T value, EnumStyle style) {
    return style == EnumStyle::names ? Json(EnumName(value)) : Json(static_cast<int>(value));
  }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value) {
    value = json.is_null() ? std::optional<T>() : std::optional<T>(ReadJson<T>(json));
  }
  static Json Write(const std::optional<T>& value, EnumStyle style) {
    return value ? WriteJson(*value, style) : Json();
  }
};

// Reading makes a new record, so other holders of the old one see no change.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
  static void Read(const Json& json, std::shared_ptr<T>& value) {
    auto record = json.is_null() ? nullptr : std::make_shared<T>();
    if (record) ReadJsonInto(json, *record);
    value = std::move(record);
  }
  static Json Write(const std::shared_ptr<T>& value, EnumStyle style) {
    return value ? WriteJson(*value, style) : Json();
  }
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static void Read(const Json& json, std::vector<T>& values) {
    if (!json.is_null()) detail::RequireArray(json);
    std::vector<T> read;
    for (const Json& element : json) read.push_back(ReadJson<T>(element));
    values = std::move(read);
  }
  static Json Write(const std::vector<T>& values, EnumStyle style) {
    Json array = Json::array();
    for (const T& value : values) array.push_back(WriteJson(value, style));
    return array;
  }
};

DECLARE_JSON_CODEC(bool);
// Any value reads as its JsonText.
DECLARE_JSON_CODEC(std::string);
DECLARE_JSON_CODEC(Json);
DECLARE_JSON_CODEC(Vector2);
DECLARE_JSON_CODEC(Vector3);
// Written as "RRGGBB". A text that is no colour reads as white.
DECLARE_JSON_CODEC(Color);

}  // namespace lumen
