#include "fixedpoint/components/physics_manager.h"

#include <stdexcept>

#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/physics2d_world_manager.h"

namespace lumen::Keelson {
namespace {

std::shared_ptr<IPhysicsManager> New3D() {
  if (!PhysicsManager::factories.manager3D) throw std::logic_error("3D physics is not installed");
  return PhysicsManager::factories.manager3D();
}

void InitTest(const std::shared_ptr<IPhysicsManager>& manager) {
  PhysicsManager::instance = manager;
  manager->Gravity = {0, -10, 0};
  manager->LockedTimeStep = 0.02f;
  manager->Init();
}

}  // namespace

std::shared_ptr<IPhysicsManager> PhysicsManager::New(const KeelsonConfig& config) {
  if (config.physics3DEnabled) {
    instance = New3D();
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

void PhysicsManager::InitTest3D() { InitTest(New3D()); }

}  // namespace lumen::Keelson
