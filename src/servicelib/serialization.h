#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/assets.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "servicelib/files.h"
#include "servicelib/utils.h"

// Whole objects as bytes, for every type that has a `JsonCodec`. The bytes name their type: reading them as
// another one throws, as does reading damaged ones.
namespace lumen::Velora::Utils {

template <class T>
concept Serializable = requires {
  sizeof(JsonCodec<T>);
};

template <Serializable T>
std::string ObjectToByteArray(const T& object) {
  return CompactJson({{"type", TypeName(typeid(T))}, {"value", WriteJson(object)}});
}

template <Serializable T>
T ByteArrayToObject(std::string_view bytes) {
  const Json stored = ParseJson(bytes);
  if (Member(stored, "type") != TypeName(typeid(T))) throw JsonError("The bytes hold another type");
  return ReadMember<T>(stored, "value");
}

// Base64 text; nothing for a type that cannot be serialised.
template <class T>
std::optional<std::string> Serialize(const T& object) {
  if constexpr (Serializable<T>) return Base64Code(ObjectToByteArray(object));
  return std::nullopt;
}

template <Serializable T>
T Deserialize(std::string_view str) {
  return ByteArrayToObject<T>(Base64Decode(str));
}

template <Serializable T>
void Serialize(const T& object, const std::filesystem::path& filename) {
  WriteFile(filename, ObjectToByteArray(object));
}

template <Serializable T>
T DeserializeFile(const std::filesystem::path& filename) {
  const std::optional<std::string> bytes = ReadFile(filename);
  if (!bytes) throw std::runtime_error("Cannot read " + filename.string());
  return ByteArrayToObject<T>(*bytes);
}

// Despite its name a copy member by member: what `source` points to is shared.
template <class T>
std::shared_ptr<T> DeepCopy(const T& source) {
  return std::make_shared<T>(source);
}

}  // namespace lumen::Velora::Utils
