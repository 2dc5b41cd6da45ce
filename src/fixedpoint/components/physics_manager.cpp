/*
 * Makes the physics world manager that a configuration asks for, or one for tests, and leaves it
 * in PhysicsManager::instance. New sets only gravity and speculative contacts, so its caller still
 * has the time step to set before Init. The test entries set gravity and the time step and run
 * Init themselves.
 */
#include "fixedpoint/components/physics_manager.h"

#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/physics3d/components/physics_world_manager.h"

namespace lumen::Keelson {
namespace {

void InitTest(const std::shared_ptr<IPhysicsManager>& manager) {
  PhysicsManager::instance = manager;
  manager->Gravity = {0, -10, 0};
  manager->LockedTimeStep = 0.02f;
  manager->Init();
}

}  // namespace

std::shared_ptr<IPhysicsManager> PhysicsManager::New(const KeelsonConfig& config) {
  if (config.physics3DEnabled) {
    instance = std::make_shared<PhysicsWorldManager>();
    instance->Gravity = config.gravity3D;
  } else if (config.physics2DEnabled) {
    instance = std::make_shared<Physics2DWorldManager>();
    instance->Gravity = KeelsonExtensions::ToKSVector(config.gravity2D);
  } else {
    return instance;
  }
  instance->SpeculativeContacts = config.ContinuousPhysics;
  return instance;
}

void PhysicsManager::InitTest2D() { InitTest(std::make_shared<Physics2DWorldManager>()); }

void PhysicsManager::InitTest3D() { InitTest(std::make_shared<PhysicsWorldManager>()); }

}  // namespace lumen::Keelson
