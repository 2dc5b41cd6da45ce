#pragma once

// Small 3D worlds for the tests, the benchmark and the comparison of builds. Only the engine is needed.

#include "fixedpoint/physics3d/joints.h"
#include "fixedpoint/physics3d/world_snapshot.h"

namespace lumen::Keelson::Physics3D::samples {

inline constexpr FP kStep = 0.02;

// Under a gravity of 10.
struct EmptyWorld {
  EmptyWorld() { world.gravity = {0, -10, 0}; }

  template <class Kind, class... Args>
  RigidBody* Add(const KSVector& position, Args... args) {
    const auto body = std::make_shared<RigidBody>(std::make_shared<Kind>(args...));
    body->SetPosition(position);
    world.AddBody(body);
    return body.get();
  }

  RigidBody* Crate(const KSVector& position) { return Add<BoxShape>(position, KSVector::one); }

  RigidBody* Fixed(const KSVector& position, const KSVector& size) {
    RigidBody* body = Add<BoxShape>(position, size);
    body->SetIsStatic(true);
    return body;
  }

  // Its top is at 0.
  RigidBody* Floor() { return Fixed({0, -1, 0}, {60, 2, 60}); }

  void Steps(int count, bool multithread = false) {
    for (int i = 0; i < count; ++i) world.Step(kStep, multithread);
  }

  std::string RawState() const {
    std::string text;
    for (const auto& body : world.RigidBodies()) {
      for (const KSVector& v : {body->position, body->linearVelocity, body->angularVelocity}) {
        for (const FP value : {v.x, v.y, v.z}) text += std::to_string(value.RawValue()) + " ";
      }
      text += body->orientation.ToString() + " ";
    }
    return text;
  }

  World world;
};

// A stack that a ball knocks over, a door on a hinge and a block on a slide.
struct Playground : EmptyWorld {
  Playground() {
    Floor();
    for (int level = 0; level < 4; ++level) Crate({FP(level) / 20, FP(level) + 0.6, 0});
    Add<SphereShape>({-9, 6, 0.1}, FP(0.7))->linearVelocity = {7, 2, 0};
    Add<CapsuleShape>({3, 2, 3}, FP(1), FP(0.4))->angularVelocity = {1, 0, 2};
    // One body a statement: their order decides the result, and that of arguments is the compiler's choice.
    RigidBody* post = Fixed({10, 6, 0}, KSVector::one);
    HingeJoint(world, post, Crate({12, 6, 0}), {11, 6, 0}, KSVector::forward).Activate();
    RigidBody* rail = Fixed({-10, 8, 9}, KSVector::one);
    PrismaticJoint(world, rail, Crate({-8, 6, 9}), FP(2), FP(5)).Activate();
  }
};

}  // namespace lumen::Keelson::Physics3D::samples
