#pragma once

#include <gmock/gmock.h>

#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/components/small_table.h"
#include "fixedpoint/math/print.h"
#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/world.h"
#include "support/scene_test.h"

namespace lumen::test {

// A scene with a KeelsonManager. It leaves no world behind, and the engine's settings as a new process has
// them.
class WorldTest : public SceneTest {
 protected:
  ~WorldTest() override {
    Scene::Clear();
    Keelson::PhysicsManager::instance = nullptr;
    Keelson::Physics2DWorldManager::instance = nullptr;
    Keelson::KeelsonConfig initial = Keelson::KeelsonManager::KSGlobalConfig();
    initial.VelocityIterations = initial.SolverVelocityIterations = 12;
    initial.ContinuousPhysics = true;
    initial.CopyToEngineSettings();
  }

  // The manager comes first, so that it builds the world before any collider has been told of its creation.
  void Build(const std::function<void()>& build) {
    Scene::Build([&] {
      manager = &small_table::AddManager();
      build();
    });
    RunFrames();
  }

  Keelson::KeelsonConfig& config() { return *manager->customConfig; }
  Keelson::Physics2DWorldManager& physics() { return *Keelson::Physics2DWorldManager::instance; }

  void Step(int calls = 1) {
    for (int i = 0; i < calls; ++i) physics().UpdateStep();
  }

  std::vector<std::string> BodyNames() {
    std::vector<std::string> names;
    for (Keelson::IBody* body : physics().world->Bodies())
      names.push_back(physics().GetGameObject(body)->name);
    return names;
  }

  Keelson::KeelsonManager* manager = nullptr;
};

}  // namespace lumen::test
