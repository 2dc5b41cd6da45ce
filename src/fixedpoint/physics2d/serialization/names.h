#pragma once

#include <string_view>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/shape.h"

// The names under which the engine's enumerations are stored, for EnumName and ParseEnum. They stand here
// because the engine itself does without the platform.
namespace lumen::Keelson::Physics2D {

constexpr std::string_view EnumDeclaration(BodyType) { return "Static, Kinematic, Dynamic"; }
constexpr std::string_view EnumDeclaration(BodySpecialSensor) { return "None, ActiveOnce, ActiveAll"; }
constexpr std::string_view EnumDeclaration(ShapeType) {
  return "Unknown = -1, Circle, Edge, Polygon, Chain, TypeCount";
}

}  // namespace lumen::Keelson::Physics2D
