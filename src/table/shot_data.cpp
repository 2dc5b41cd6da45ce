/*
 * Turns a shot into JSON and back, for keeping it between sessions of a match. Fixed-point numbers
 * are written as floats and read as floats, the same form in which they reach the other phone.
 * ToJson and FromJson share their keys and must be changed together, or a stored shot can no
 * longer be read.
 */
#include "table/shot_data.h"

#include "fixedpoint/components/keelson_extensions.h"
#include "platform/core/json.h"

namespace lumen {
namespace {

using Keelson::KSVector;

Json VectorJson(const KSVector& vector) {
  const Vector3 floats = Keelson::KeelsonExtensions::ToVector(vector);
  return {{"x", JsonFloat(floats.x)}, {"y", JsonFloat(floats.y)}, {"z", JsonFloat(floats.z)}};
}

// All three axes are required, z too, although the strike uses x and y.
KSVector ReadVector(const Json& shot, std::string_view key) {
  const Json& vector = Member(shot, key);
  return {Member(vector, "x").get<float>(), Member(vector, "y").get<float>(),
          Member(vector, "z").get<float>()};
}

}  // namespace

ShotData ShotData::FromJson(std::string_view json) {
  const Json shot = ParseJson(json);
  return {.power = ReadVector(shot, "power"),
          .spin = ParseEnum<BallSpin>(JsonText(Member(shot, "spin"))).value_or(BallSpin::none),
          .spinPower = Member(shot, "spinPower").get<float>(),
          .cueballData = JsonText(Member(shot, "cueballData")),
          .hitPoint = ReadVector(shot, "hitPoint"),
          .aimDirection = ReadVector(shot, "aimDirection"),
          .normal = ReadVector(shot, "normal"),
          .hitTag = JsonText(Member(shot, "hitTag")),
          .ballName = JsonText(Member(shot, "ballName"))};
}

// The cue ball's data is JSON itself, but it goes in as a plain string, which FromJson reads back
// as text.
Json ShotData::ToJson() const {
  return {{"power", VectorJson(power)},
          {"spin", EnumName(spin)},
          {"spinPower", JsonFloat(spinPower.AsFloat())},
          {"cueballData", cueballData},
          {"hitPoint", VectorJson(hitPoint)},
          {"aimDirection", VectorJson(aimDirection)},
          {"normal", VectorJson(normal)},
          {"hitTag", hitTag},
          {"ballName", ballName}};
}

}  // namespace lumen
