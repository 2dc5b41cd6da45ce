/*
 * Writes transforms, sweeps and bodies to JSON and reads them back, using one list of fields per
 * record. ForEachField passes each key and member to a callback. Write and Read choose by type at
 * compile time and call themselves for nested values, so a body leads to its sweep, the sweep to
 * vectors and those to numbers. A value of the wrong type throws before the target is changed.
 */
#include "fixedpoint/physics2d/serialization/body_json.h"

#include <concepts>
#include <type_traits>

#include "fixedpoint/physics2d/serialization/names.h"
#include "platform/core/enum_names.h"
#include "platform/core/json.h"

namespace lumen::Keelson::Physics2D {
namespace {

// Ignores const, so one overload accepts both the const record being written and the mutable one
// being read.
template <typename Record, typename Type>
concept Is = std::same_as<std::remove_const_t<Record>, Type>;

// Each record names its keys once, in their order, for reading and for writing.
void ForEachField(Is<Transform> auto& transform, auto field) {
  field("p", transform.p);
  field("qs", transform.q.s);
  field("qc", transform.q.c);
}

void ForEachField(Is<Sweep> auto& sweep, auto field) {
  field("A", sweep.A);
  field("A0", sweep.A0);
  field("Alpha0", sweep.Alpha0);
  field("C", sweep.C);
  field("C0", sweep.C0);
  field("LocalCenter", sweep.LocalCenter);
}

// Reading sets these members directly, with no setter to recompute anything, so the text has to
// carry values that agree with each other, such as _mass with _invMass.
void ForEachField(Is<Body> auto& body, auto field) {
  field("_specialSensor", body._specialSensor);
  field("_sleepingAllowed", body._sleepingAllowed);
  field("_awake", body._awake);
  field("_enabled", body._enabled);
  field("_angularDamping", body._angularDamping);
  field("_bodyType", body._bodyType);
  field("_inertia", body._inertia);
  field("_linearDamping", body._linearDamping);
  field("_mass", body._mass);
  field("_fixedRotation", body._fixedRotation);
  field("_angularVelocity", body._angularVelocity);
  field("_linearVelocity", body._linearVelocity);
  field("_force", body._force);
  field("_invI", body._invI);
  field("_invMass", body._invMass);
  field("_sleepTime", body._sleepTime);
  field("_sweep", body._sweep);
  field("_torque", body._torque);
  field("_xf", body._xf);
  field("_island", body._island);
  field("disabled", body.disabled);
}

template <typename Value>
Json Write(const Value& value) {
  if constexpr (Is<Value, bool>) {
    return value;
  } else if constexpr (Is<Value, FP>) {
    return JsonFloat(value.AsFloat());
  } else if constexpr (Is<Value, KSVector2>) {
    // The vector has two components; z is written as 0, and Read passes over it.
    return {{"x", Write(value.x)}, {"y", Write(value.y)}, {"z", JsonFloat(0)}};
  } else if constexpr (NamedEnum<Value>) {
    return EnumName(value);
  } else {
    // A type that reaches this branch needs a ForEachField overload, or the code does not compile.
    Json object = Json::object();
    ForEachField(value, [&object](const char* key, const auto& field) { object[key] = Write(field); });
    return object;
  }
}

void Expect(bool holds, const char* what, const Json& json) {
  if (!holds) throw JsonError("Expected " + std::string(what) + ", not " + CompactJson(json));
}

template <typename Value>
Value Read(const Json& json) {
  if constexpr (Is<Value, bool>) {
    Expect(json.is_boolean(), "true or false", json);
    return json.get<bool>();
  } else if constexpr (Is<Value, FP>) {
    Expect(json.is_number(), "a number", json);
    return json.get<float>();
  } else if constexpr (Is<Value, KSVector2>) {
    return {Read<FP>(Member(json, "x")), Read<FP>(Member(json, "y"))};
  } else if constexpr (NamedEnum<Value>) {
    const std::optional<Value> value = ParseEnum<Value>(JsonText(json));
    Expect(value.has_value(), "a member name", json);
    // Expect has already thrown if the name was unknown, so there is a value here.
    return *value;
  } else {
    Value record;
    ForEachField(record, [&json]<typename Field>(const char* key, Field& field) {
      field = Read<Field>(Member(json, key));
    });
    return record;
  }
}

}  // namespace

Json ToJson(const Transform& transform) { return Write(transform); }
Json ToJson(const Sweep& sweep) { return Write(sweep); }
Json ToJson(const Body& body) { return Write(body); }

// The whole record is read before the assignment, so a failed read leaves the target as it was.
void FromJson(std::string_view text, Transform& transform) { transform = Read<Transform>(ParseJson(text)); }
void FromJson(std::string_view text, Sweep& sweep) { sweep = Read<Sweep>(ParseJson(text)); }

void FromJson(std::string_view text, Body& body) {
  const Json json = ParseJson(text);
  // A body cannot be built aside and assigned, so everything is read once for its errors first.
  ForEachField(body, [&json]<typename Field>(const char* key, Field&) { Read<Field>(Member(json, key)); });
  // Repeats the reads that have just succeeded, this time storing them. A failure in the first
  // pass throws with the body untouched.
  ForEachField(body, [&json]<typename Field>(const char* key, Field& field) {
    field = Read<Field>(Member(json, key));
  });
}

}  // namespace lumen::Keelson::Physics2D
