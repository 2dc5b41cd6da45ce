/*
 * Gives 2D world tests approximate matchers for fixed-point values and a fixture that owns a fresh
 * world. Ball and Wall put bodies in, Steps advances the world by equal ticks, and the handlers
 * hooked up in the constructor count the contacts begun and ended.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixedpoint/math/print.h"
#include "fixedpoint/physics2d/sample_worlds.h"

namespace lumen::Keelson::Physics2D::samples {

inline auto Near(double expected, double tolerance = 1e-4) {
  return testing::Property(&FP::AsDouble, testing::DoubleNear(expected, tolerance));
}

inline auto NearPoint(double x, double y, double tolerance = 1e-4) {
  return testing::AllOf(testing::Field(&KSVector2::x, Near(x, tolerance)),
                        testing::Field(&KSVector2::y, Near(y, tolerance)));
}

// An empty world without gravity or continuous collision, which counts its contact events.
class World2DTest : public testing::Test {
 protected:
  World2DTest() {
    // Counting before comparing makes the returned value true from the first contact on.
    world.ContactManager.BeginContact += [this](Contact*) { return ++begun > 0; };
    world.ContactManager.EndContact += [this](Contact*) { ++ended; };
  }

  Body* Ball(KSVector2 position, KSVector2 velocity = {}, Surface surface = kElastic) {
    Body* ball = PlaceBody(world, BodyType::Dynamic, Disc(), position, surface);
    ball->SetLinearVelocity(velocity);
    return ball;
  }

  // Upright, twenty high.
  Body* Wall(FP x, FP halfThickness = FP::Half, Surface surface = kElastic) {
    return PlaceBody(world, BodyType::Static, Box(halfThickness, 10), {x, 0}, surface);
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }

  // Both settings are declared ahead of the world, so they are in force while it is built and end
  // only after it is gone.
  ScopedSetting<bool> discrete{Settings::ContinuousPhysics, false};
  ScopedSetting<ICollisionFilter*> noLayers{ContactManager::physicsManager, nullptr};
  World world{KSVector2::zero};
  int begun = 0;
  int ended = 0;
};

}  // namespace lumen::Keelson::Physics2D::samples
