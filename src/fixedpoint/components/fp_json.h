#pragma once

#include "fixedpoint/math/fp.h"
#include "platform/core/record.h"

namespace lumen {

// Inside a record, a fixed-point field is written and read as its float value.
template <>
struct JsonCodec<Keelson::FP> {
  static void Read(const Json& json, Keelson::FP& value) {
    if (!json.is_null()) value = ReadJson<float>(json);
  }
  static Json Write(Keelson::FP value, EnumStyle) { return JsonFloat(value.AsFloat()); }
};

}  // namespace lumen
