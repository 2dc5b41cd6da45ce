/*
 * Converts fixed-point numbers and vectors between records and JSON. The vectors go through field
 * tables whose coordinates use the number's own codec, so each coordinate may take any form that a
 * single number may.
 */
#include "fixedpoint/components/fp_json.h"

#include <stdexcept>

namespace lumen {
namespace {

using Keelson::FP;
using Keelson::KSVector;
using Keelson::KSVector2;

constexpr const char* kRawKey = "_serializedValue";

const FieldTable<KSVector2>& PlaneFields() {
  static const FieldTable<KSVector2> fields{{"x", &KSVector2::x}, {"y", &KSVector2::y}};
  return fields;
}

const FieldTable<KSVector>& SpaceFields() {
  static const FieldTable<KSVector> fields{{"x", &KSVector::x}, {"y", &KSVector::y}, {"z", &KSVector::z}};
  return fields;
}

}  // namespace

void JsonCodec<FP>::Read(const Json& json, FP& value) {
  if (json.is_number()) {
    // This way goes through a float, so it carries only a float's precision; the raw text does
    // not.
    value = ReadJson<float>(json);
    return;
  }
  const Json* text = json.is_object() ? FindMember(json, kRawKey) : &json;
  // A missing key or a null leaves the value as it was, so a default set beforehand survives.
  if (text == nullptr || text->is_null()) return;
  try {
    // Failures of the standard number parsers, std::invalid_argument and std::out_of_range, are
    // logic errors. They are passed on as JsonError, like other faults in the input.
    value.OnAfterDeserialize(JsonText(*text));
  } catch (const std::logic_error& error) {
    throw JsonError(error.what());
  }
}

Json JsonCodec<FP>::Write(const FP& value, EnumStyle) { return {{kRawKey, value.OnBeforeSerialize()}}; }

void JsonCodec<KSVector2>::Read(const Json& json, KSVector2& value) { PlaneFields().Read(json, value); }

Json JsonCodec<KSVector2>::Write(const KSVector2& value, EnumStyle style) {
  return PlaneFields().Write(value, style);
}

void JsonCodec<KSVector>::Read(const Json& json, KSVector& value) { SpaceFields().Read(json, value); }

Json JsonCodec<KSVector>::Write(const KSVector& value, EnumStyle style) {
  return SpaceFields().Write(value, style);
}

}  // namespace lumen
