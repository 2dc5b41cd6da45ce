#pragma once

#include <nlohmann/json_fwd.hpp>

namespace lumen {

// Objects keep their members in the order of insertion.
using Json = nlohmann::ordered_json;

template <class Record>
class FieldTable;

enum class EnumStyle { names, numbers };

template <class T>
struct JsonCodec;

// For a type whose JSON needs more than a field table (see record.h).
#define DECLARE_JSON_CODEC(Type)                           \
  template <>                                              \
  struct JsonCodec<Type> {                                 \
    static void Read(const Json& json, Type& value);       \
    static Json Write(const Type& value, EnumStyle style); \
  }

}  // namespace lumen
