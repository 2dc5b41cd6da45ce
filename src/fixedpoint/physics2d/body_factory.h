#pragma once

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/world.h"

// A new body is static and waits for World::ProcessAddedBodies.
namespace lumen::Keelson::Physics2D::BodyFactory {

inline Body* CreateBody(World& world, KSVector2 position, UserDataPtr userData = nullptr) {
  return world.NewBody(position, 0, std::move(userData));
}

inline Body* CreateBody(World& world, UserDataPtr userData = nullptr) {
  return CreateBody(world, KSVector2(), std::move(userData));
}

}  // namespace lumen::Keelson::Physics2D::BodyFactory
