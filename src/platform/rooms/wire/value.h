#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace lumen::rooms {

using Bytes = std::vector<std::uint8_t>;

// Anything the room service carries. A value keeps its kind on the way: bytes never arrive as text, nor a
// whole float as an integer, and floats keep every bit.
class Value {
 public:
  using Array = std::vector<Value>;
  using Content = std::variant<std::monostate, bool, std::int32_t, float, std::string, Bytes, Vector2,
                               Vector3, Quaternion, Array>;

  // All out of line: inline, the variant would be instantiated wherever this header is included.
  Value();
  Value(bool flag);
  Value(std::int32_t number);
  Value(float number);
  Value(const char* text);
  Value(std::string text);
  Value(Bytes bytes);
  Value(Vector2 vector);
  Value(Vector3 vector);
  Value(Quaternion rotation);
  explicit Value(Array values);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  // Null when the value is of another kind.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&content_);
  }
  bool IsEmpty() const;
  const Content& Get() const { return content_; }

  // For logs and debug panels.
  std::string ToString() const;

 private:
  Content content_;
};

// The custom properties of a room or a player.
using Properties = std::map<std::string, Value, std::less<>>;

// Null when the key is missing or holds another kind.
template <class T>
const T* Find(const Properties& properties, std::string_view key) {
  const auto entry = properties.find(key);
  return entry == properties.end() ? nullptr : entry->second.As<T>();
}

void Merge(Properties& properties, const Properties& changes);
std::string ToString(const Properties& properties);

// How a C++ type travels. `Read` answers false when the value is not what `Write` would have made.
template <class T>
struct Codec {
  static Value Write(const T& plain) { return Value(plain); }
  static bool Read(const Value& value, T& plain) {
    const T* held = value.As<T>();
    if (held) plain = *held;
    return held != nullptr;
  }
};

template <class T>
Value ToValue(const T& plain) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(plain));
  } else {
    return Codec<T>::Write(plain);
  }
}

template <class T>
bool FromValue(const Value& value, T& plain) {
  return Codec<T>::Read(value, plain);
}

template <class... Ts>
Value::Array ToValues(const Ts&... plain) {
  Value::Array values;
  values.reserve(sizeof...(Ts));
  (values.push_back(ToValue(plain)), ...);
  return values;
}

// False unless there is exactly one value of the right kind for each target.
template <class... Ts>
bool FromValues(const Value::Array& values, Ts&... plain) {
  [[maybe_unused]] auto next = values.begin();
  return values.size() == sizeof...(Ts) && (FromValue(*next++, plain) && ...);
}

template <>
struct Codec<Value> {
  static Value Write(const Value& plain) { return plain; }
  static bool Read(const Value& value, Value& plain) {
    plain = value;
    return true;
  }
};

bool IsDeclared(const EnumTable& table, int number);

// Enumerations travel as their numbers. One that declares its names accepts no other number.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static Value Write(T plain) { return static_cast<std::int32_t>(plain); }
  static bool Read(const Value& value, T& plain) {
    const auto* number = value.As<std::int32_t>();
    if (!number || !std::in_range<std::underlying_type_t<T>>(*number)) return false;
    if constexpr (NamedEnum<T>) {
      if (!IsDeclared(EnumTable::Of<T>(), *number)) return false;
    }
    plain = static_cast<T>(*number);
    return true;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static Value Write(const std::optional<T>& plain) { return plain ? ToValue(*plain) : Value(); }
  static bool Read(const Value& value, std::optional<T>& plain) {
    plain.reset();
    return value.IsEmpty() || FromValue(value, plain.emplace());
  }
};

template <class T>
requires(!std::is_same_v<T, std::uint8_t>) struct Codec<std::vector<T>> {
  static Value Write(const std::vector<T>& plain) {
    Value::Array values;
    values.reserve(plain.size());
    for (const T& element : plain) values.push_back(ToValue(element));
    return Value(std::move(values));
  }
  static bool Read(const Value& value, std::vector<T>& plain) {
    const auto* values = value.As<Value::Array>();
    if (!values) return false;
    plain.clear();
    for (const Value& each : *values) {
      T element{};
      if (!FromValue(each, element)) return false;
      plain.push_back(std::move(element));
    }
    return true;
  }
};

// A table travels as an array of key and value pairs.
template <class Key, class T, class Order>
struct Codec<std::map<Key, T, Order>> {
  static Value Write(const std::map<Key, T, Order>& plain) {
    Value::Array pairs;
    for (const auto& [key, element] : plain) pairs.emplace_back(ToValues(key, element));
    return Value(std::move(pairs));
  }
  static bool Read(const Value& value, std::map<Key, T, Order>& plain) {
    const auto* pairs = value.As<Value::Array>();
    if (!pairs) return false;
    plain.clear();
    for (const Value& each : *pairs) {
      const auto* pair = each.As<Value::Array>();
      Key key{};
      T element{};
      if (!pair || !FromValues(*pair, key, element)) return false;
      plain.insert_or_assign(std::move(key), std::move(element));
    }
    return true;
  }
};

// A record that ties its fields together in a static `WireFields` travels as the array of those fields.
template <class T>
requires requires(T& record) { T::WireFields(record); }
struct Codec<T> {
  static Value Write(const T& plain) {
    return Value(std::apply([](const auto&... fields) { return ToValues(fields...); }, T::WireFields(plain)));
  }
  static bool Read(const Value& value, T& plain) {
    const auto* values = value.As<Value::Array>();
    return values &&
           std::apply([&](auto&... fields) { return FromValues(*values, fields...); }, T::WireFields(plain));
  }
};

}  // namespace lumen::rooms
