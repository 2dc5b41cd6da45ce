/*
 * Checks the 3D physics components inside a scene: resting heights, contact callbacks, frozen
 * axes, rays, rollback, and running without a 3D world. The fixture builds a scene with a mesh and
 * a terrain; Steps then drives the shared PhysicsManager and lets frames run before a test looks
 * at scene objects. Several tests call InitEngine midway, so the same components have to work on
 * in a rebuilt world.
 */
#include <gmock/gmock.h>

#include "fixedpoint/components/small_table.h"
#include "fixedpoint/math/print.h"
#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "fixedpoint/physics3d/components/ks_transform.h"
#include "fixedpoint/physics3d/components/physics_world_manager.h"
#include "support/scene_test.h"

namespace lumen::Keelson {
namespace {

// Notes what it hears, without repeats.
class Listener : public Component, public IContact3D {
 public:
  std::vector<std::string> heard;

 private:
  // Only neighbouring repeats are dropped, so a stay reported step after step takes one entry,
  // while the same event after a different one is noted again.
  void Hear(std::string what, const KSCollision& collision) {
    what += " " + collision.gameObject->name;
    if (heard.empty() || heard.back() != what) heard.push_back(what);
  }
  void OnSyncedCollisionEnter(const KSCollision& collision) override { Hear("hit", collision); }
  void OnSyncedCollisionStay(const KSCollision& collision) override { Hear("on", collision); }
  void OnSyncedCollisionExit(const KSCollision& collision) override { Hear("off", collision); }
  void OnSyncedTriggerEnter(const KSCollision& collision) override { Hear("into", collision); }
  void OnSyncedTriggerStay(const KSCollision& collision) override { Hear("within", collision); }
  void OnSyncedTriggerExit(const KSCollision& collision) override { Hear("out of", collision); }
};

// A flat mesh at height 0 about the origin, and a terrain at height 1 from x = 20 on.
class Components3D : public test::SceneTest {
 protected:
  // The pointer is static and would outlast the fixture, whereas the ray test begins with a cast
  // made before its scene exists and expects no hit.
  ~Components3D() override { PhysicsWorldManager::instance = nullptr; }

  void BuildScene(const std::function<void()>& more, bool physics3D = true) {
    Scene::Build([&] {
      test::small_table::AddManager().customConfig->physics3DEnabled = physics3D;
      Place<KSMeshCollider>("mesh", {})
          .SetMesh({{{-8, 0, -8}, {-8, 0, 8}, {8, 0, 8}, {8, 0, -8}}, {0, 1, 2, 0, 2, 3}});
      auto& terrain = Place<KSTerrainCollider>("terrain", {20, 0, -8});
      // Five rows of five samples cover 20 by 16 units. A sample is a share of the height 2, so
      // 0.5 lies at 1, and the last one of each row lifts the ground from 1 at x = 35 to 2 at x =
      // 40.
      terrain.heights.assign(5, {0.5f, 0.5f, 0.5f, 0.5f, 1});
      terrain.Size = {20, 2, 16};
      more();
    });
  }

  template <class Collider>
  static Collider& Place(std::string name, Vector3 position, SceneObject* parent = nullptr) {
    SceneObject& object = parent ? parent->AddChild(std::move(name)) : Scene::Add(std::move(name));
    // World space, also under a parent: a child set to y = 33 whose parent is at 30 sits 3 above
    // it.
    object.transform().SetPosition(position);
    object.Add<KSTransform>();
    return object.Add<Collider>();
  }

  template <class Collider>
  static KSRigidBody& Drop(std::string name, Vector3 position) {
    return Place<Collider>(std::move(name), position).object().template Add<KSRigidBody>();
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) PhysicsManager::instance->UpdateStep();
    RunFrames();
  }
};

TEST_F(Components3D, EveryShapeSettlesOnAMeshAndOnATerrainAlsoAfterARebuild) {
  std::vector<std::pair<KSRigidBody*, float>> restHeights;
  BuildScene([&] {
    // Pairs the middle of a drop area with the height of its ground, taken slightly above the
    // surface: 0.01 over the mesh, 0.05 over the terrain. The offsets put the terrain bodies at x
    // = 24 to 29, short of the slope that begins at 35.
    for (const auto& [x, ground] : {std::pair(0.0f, 0.01f), std::pair(27.0f, 1.05f)}) {
      restHeights.emplace_back(&Drop<KSBoxCollider>("box", {x - 3, 3, 1}), ground + 0.5f);
      restHeights.emplace_back(&Drop<KSSphereCollider>("sphere", {x + 1, 3, -2}), ground + 0.5f);
      KSRigidBody& capsule = Drop<KSCapsuleCollider>("capsule", {x + 2, 3, 5});
      // Lying on its side, the capsule rests on its radius, so the same half unit applies as for
      // the other shapes.
      capsule.transform().SetEulerAngles({0, 0, 90});
      restHeights.emplace_back(&capsule, ground + 0.5f);
    }
  });
  Steps(10);
  KeelsonManager::instance->InitEngine();
  // A body of no scene object meets the layer test too.
  const auto stranger =
      std::make_shared<Physics3D::RigidBody>(std::make_shared<Physics3D::SphereShape>(FP::Half));
  stranger->SetPosition({5, 3, 5});
  PhysicsWorldManager::instance->world->AddBody(stranger);
  Steps(300);
  EXPECT_NEAR(stranger->position.y.AsDouble(), 0.51, 0.03);
  for (const auto& [body, height] : restHeights) {
    SCOPED_TRACE(body->object().name + " at " + body->position().ToString());
    EXPECT_NEAR(body->transform().Position().y, height, 0.03);
    // Nothing resists rolling, so only the fall has to be over.
    EXPECT_NEAR(body->velocity().y.AsDouble(), 0, 0.05);
  }
}

TEST_F(Components3D, EveryListenerHearsOfTriggersAndCollisions) {
  Ref<KSRigidBody> ball;
  BuildScene([&] {
    Place<KSBoxCollider>("gate", {3, 3, -2}).isTrigger = true;
    ball = Drop<KSSphereCollider>("ball", {3.1f, 5, -2});
    ball->object().Add<Listener>();
    ball->object().Add<Listener>();
  });
  // Still above the gate: the rest happens in a second world.
  Steps(10);
  KeelsonManager::instance->InitEngine();
  Steps(70);
  ball->MovePosition({0, 9, 0});
  Steps(3);
  for (const Listener* listener : ball->object().GetAll<Listener>()) {
    EXPECT_THAT(listener->heard, testing::ElementsAre("into gate", "within gate", "out of gate", "hit mesh",
                                                      "on mesh", "off mesh"));
  }
  PhysicsManager::instance->RemoveBody(ball->ksCollider()->Body());
  RunFrames();
  EXPECT_FALSE(ball);
}

TEST_F(Components3D, FrozenAxesAndChildrenKeepTheirPlaces) {
  Ref<KSRigidBody> parent;
  Ref<KSCollider> child;
  BuildScene([&] {
    parent = Drop<KSBoxCollider>("parent", {3, 30, 2});
    parent->SetConstraints(KSRigidBodyConstraints::FreezePositionX | KSRigidBodyConstraints::FreezeRotation);
    child = Place<KSSphereCollider>("a child", {3, 33, 2}, &parent->object());
  });
  for (int world = 0; world < 2; ++world) {
    parent->AddForce({4, 0, 1}, KSVector::up);
    Steps(25);
    EXPECT_EQ(parent->position().x, 3);
    // Both pushes are equal and get 25 steps each: z goes from 2 to 2.5 and then to 3. Speed left
    // over from the first world would carry the second round further.
    EXPECT_NEAR(parent->position().z.AsDouble(), 2.5 + 0.5 * world, 1e-4);
    EXPECT_EQ(parent->rotation(), KSQuaternion::identity);
    EXPECT_EQ(child->ksTransform()->position(), parent->position() + KSVector(0, 3, 0));
    KeelsonManager::instance->InitEngine();
  }
}

TEST_F(Components3D, RaysFindTheNearestAcceptedBodyWithinReach) {
  EXPECT_FALSE(PhysicsWorldManager::Raycast22({{}, KSVector::down}, 9));
  BuildScene([] {});
  KSBoxCollider& late = Place<KSBoxCollider>("late", {2, 3, 1});
  late.SetSize({1, 2, 1});

  // The first world gets the late box by itself, the second one from the scene.
  for (int world = 0; world < 2; ++world, KeelsonManager::instance->InitEngine()) {
    SCOPED_TRACE(world);
    ASSERT_TRUE(late.Body());
    const KSRay down{{2.2, 10, 1.1}, KSVector::down};
    // The box is 2 high about y = 3, so its top is at 4 and a ray from 10 travels 6. A reach of 5
    // ends at y = 5, still above it.
    const KSRaycastHit top = PhysicsWorldManager::Raycast22(down, 20).value();
    EXPECT_EQ(top.collider, &late);
    EXPECT_NEAR(top.distance.AsDouble(), 6, 0.001);
    EXPECT_GT(top.normal.y, 0.99);
    EXPECT_FALSE(PhysicsWorldManager::Raycast22(down, 5));
    const auto past =
        PhysicsWorldManager::Raycast22(down, 20, [&](const BodyHit& hit) { return hit.body != late.Body(); });
    EXPECT_EQ(past.value().collider->object().name, "mesh");
    // Halfway up the terrain's last cell, x = 35 to 40, the ground is at 1.5, with the same 0.05
    // on top as for the resting bodies.
    EXPECT_NEAR(
        PhysicsWorldManager::Raycast22({{37.5, 9, 0.3}, KSVector::down}, 20).value().point.y.AsDouble(), 1.55,
        0.01);
  }
}

TEST_F(Components3D, ARollbackShowsADisabledObjectAgain) {
  Ref<KSRigidBody> ball;
  BuildScene([&] { ball = Drop<KSSphereCollider>("ball", {0, 5, 0}); });
  IWorld& world = *PhysicsManager::instance->GetWorld();
  const auto clone = PhysicsManager::instance->GetWorldClone();
  clone->Clone(world, true);
  ball->ksCollider()->Body()->disabled = true;
  ball->object().SetActive(false);
  Steps(5);
  clone->Restore(world);
  EXPECT_TRUE(ball->object().IsActive());
  EXPECT_EQ(ball->position(), KSVector(0, 5, 0));
  EXPECT_FALSE(clone->checksum().empty());
}

TEST_F(Components3D, WithoutA3DWorldPushesDoNothingAndTheTransformStillMoves) {
  Ref<KSRigidBody> ball;
  BuildScene([&] { ball = Drop<KSSphereCollider>("ball", {1, 0, 0}); }, false);
  ball->interpolation = KSRigidBody::InterpolateMode::Extrapolate;
  ball->AddForce(KSVector::up, ForceMode::Impulse);
  // A quarter turn about the origin takes (1, 0, 0) to (0, 0, -1) and turns the object along, so
  // its own forward now points along +x and the move ends at (1, 0, -1).
  ball->ksTransform().RotateAround(KSVector::zero, KSVector::up, 90);
  ball->ksTransform().Translate(KSVector::forward);
  RunFrames();
  EXPECT_EQ(ball->velocity(), KSVector::zero);
  EXPECT_LT(Distance(ball->transform().Position(), Vector3(1, 0, -1)), 0.001f);
}

}  // namespace
}  // namespace lumen::Keelson
