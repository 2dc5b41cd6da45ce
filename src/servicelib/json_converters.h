#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixedpoint/math/fp.h"
#include "platform/core/record.h"

namespace lumen::Velora {

// Reads and writes an array as the record {"Items":[...]}.
namespace JsonHelper {

template <class T>
struct Wrapper {
  static const FieldTable<Wrapper>& Fields() {
    static const FieldTable<Wrapper> fields{{"Items", &Wrapper::Items}};
    return fields;
  }

  std::optional<std::vector<T>> Items;
};

// With a key, `json` is the value of that member. Only a member "Items" gives a result.
template <class T>
std::optional<std::vector<T>> FromJson(const std::string& json, const std::string& key = "") {
  return ReadJson<Wrapper<T>>(ParseJson(key.empty() ? json : "{\"" + key + "\":" + json + "}")).Items;
}

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
  const Json json = WriteJson(Wrapper<T>{array}, EnumStyle::numbers);
  return prettyPrint ? IndentedJson(json) : CompactJson(json);
}

}  // namespace JsonHelper

namespace Utils {

// A colour as "RRGGBB", the form that the colours of all records have. Other text reads as white.
struct JsonColor {
  template <class T>
  static constexpr bool CanConvert = std::same_as<T, Color>;

  static Json WriteJson(const Color& color) { return lumen::WriteJson(color); }
  static Color ReadJson(const Json& token) { return lumen::ReadJson<Color>(token); }
};

// A fixed-point number as its whole part, rounded down.
struct JsonFP {
  template <class T>
  static constexpr bool CanConvert = std::same_as<T, Keelson::FP>;

  static Json WriteJson(Keelson::FP value) { return value.AsInt(); }
  static Keelson::FP ReadJson(const Json& token) { return lumen::ReadJson<std::int64_t>(token); }
};

}  // namespace Utils
}  // namespace lumen::Velora
