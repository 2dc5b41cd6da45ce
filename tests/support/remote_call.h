#pragma once

// Calls a function in another process of this same program, where it lies at the same offset.

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/json.h"
#include "platform/math/vector.h"

template <>
struct nlohmann::adl_serializer<lumen::Vector2> {
  static void to_json(lumen::Json& json, const lumen::Vector2& v) { json = lumen::Json::array({v.x, v.y}); }
  static void from_json(const lumen::Json& json, lumen::Vector2& v) {
    v = {json.at(0).get<float>(), json.at(1).get<float>()};
  }
};

template <>
struct nlohmann::adl_serializer<lumen::Vector3> {
  static void to_json(lumen::Json& json, const lumen::Vector3& v) {
    json = lumen::Json::array({v.x, v.y, v.z});
  }
  static void from_json(const lumen::Json& json, lumen::Vector3& v) {
    v = {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
  }
};

template <class T>
struct nlohmann::adl_serializer<std::optional<T>> {
  static void to_json(lumen::Json& json, const std::optional<T>& value) {
    json = value ? lumen::Json(*value) : lumen::Json();
  }
  static void from_json(const lumen::Json& json, std::optional<T>& value) {
    value = json.is_null() ? std::nullopt : std::optional<T>(json.get<T>());
  }
};

namespace lumen::test {

using RemoteFunction = Json (*)(const Json& arguments);

// A function's place in this program, the same in each of its processes.
std::ptrdiff_t CodeOffset(void (*function)());
void (*CodeAt(std::ptrdiff_t offset))();

// The type in which a value travels: texts of every kind become strings.
template <class T>
using Travelling =
    std::conditional_t<!std::is_same_v<std::decay_t<T>, Json> && std::is_convertible_v<T, std::string_view>,
                       std::string, std::decay_t<T>>;

// Unpacks the arguments of a lambda without captures, calls it, and packs its result.
template <class Code, class... Args>
struct RemoteCall {
  static_assert(std::is_empty_v<Code>, "Code that runs in a phone cannot capture; pass values as arguments.");
  using Result = Travelling<std::invoke_result_t<Code, Args...>>;

  static Json Invoke(const Json& arguments) {
    return [&]<std::size_t... I>(std::index_sequence<I...>)->Json {
      if constexpr (std::is_void_v<Result>) {
        Code()(arguments.at(I).template get<Args>()...);
        return nullptr;
      } else {
        return Json(Result(Code()(arguments.at(I).template get<Args>()...)));
      }
    }
    (std::index_sequence_for<Args...>());
  }
};

}  // namespace lumen::test
