/*
 * Builds the objects of a pool table out of scene objects and physics components. AddShape lays
 * the common base of transform, material and collider; AddBall adds a rigid body to it, while
 * AddBox leaves it without one and so static. AddRackedTable puts these together into a full table
 * and returns the balls, whose order callers rely on.
 */
#pragma once

#include <string>
#include <vector>

#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"

// The pieces of a pool table, for tests and benchmarks of the components. Build them inside Scene::Build.
namespace lumen::test::small_table {

// The manager, with its own copy of the shipped configuration.
inline Keelson::KeelsonManager& AddManager() {
  auto& manager = Scene::Add("manager").Add<Keelson::KeelsonManager>();
  // A copy, so that a test can change its settings without touching the global configuration.
  manager.customConfig = std::make_shared<Keelson::KeelsonConfig>(Keelson::KeelsonManager::KSGlobalConfig());
  return manager;
}

// The collider is added last, when the position, transform and material are already on the object.
// No friction and a restitution of 1 let shapes bounce without loss.
template <class Collider>
Collider& AddShape(SceneObject& object, Vector2 position) {
  object.transform().SetPosition(position);
  object.Add<Keelson::KSTransform2D>();
  auto& material = object.Add<Keelson::KSMaterial>();
  material.friction = material.dynamicFriction = 0;
  material.restitution = 1;
  return object.Add<Collider>();
}

inline Keelson::KSRigidBody2D& AddBall(SceneObject& object, Vector2 position) {
  AddShape<Keelson::KSCircleCollider2D>(object, position);
  auto& ball = object.Add<Keelson::KSRigidBody2D>();
  ball.SetMass(0.05f);
  ball.damping = ball.angularDamping = 0.1f;
  return ball;
}

inline Keelson::KSRigidBody2D& AddBall(std::string name, Vector2 position) {
  return AddBall(Scene::Add(std::move(name)), position);
}

inline Keelson::KSBoxCollider2D& AddBox(std::string name, Vector2 position, Keelson::KSVector2 size) {
  auto& box = AddShape<Keelson::KSBoxCollider2D>(Scene::Add(std::move(name)), position);
  box.SetSize(size);
  return box;
}

// Cushions, pockets and a rack. The cue ball comes first.
inline std::vector<Keelson::KSRigidBody2D*> AddRackedTable() {
  // The cushions' inner edges are at y = 12 - 1 = 11 and x = 23 - 1 = 22, so the field is 44 by
  // 22. The end pieces reuse y as their sign for left and right.
  for (const float y : {-1.f, 1.f}) {
    const std::string side = y < 0 ? " south" : " north";
    for (const float x : {-1.f, 1.f})
      AddBox("cushion " + std::to_string(int(x)) + side, {11 * x, 12 * y}, {22, 2});
    AddBox("end" + side, {23 * y, 0}, {2, 22});
    for (const float x : {-1.f, 0.f, 1.f}) {
      SceneObject& pocket = Scene::Add("pocket " + std::to_string(int(x)) + side);
      // Triggers report a ball without stopping it.
      AddShape<Keelson::KSCircleCollider2D>(pocket, {22 * x, 11 * y}).isTrigger = true;
    }
  }
  std::vector balls{&AddBall("cue ball", {-11, 0.1f})};
  // Rows of 1 to 5 balls make 15. Neighbours in adjacent rows are about 1.015 apart (0.88 across,
  // 0.505 along), just over a ball's diameter of 1, so the rack starts without contacts.
  for (int row = 0; row < 5; ++row) {
    for (int i = 0; i <= row; ++i) {
      // The name is made before the push, so the cue ball at index 0 makes the first of these
      // "ball 1", and names match indices.
      balls.push_back(
          &AddBall("ball " + std::to_string(balls.size()), {11 + 0.88f * row, 1.01f * i - 0.505f * row}));
    }
  }
  return balls;
}

}  // namespace lumen::test::small_table
