// The prototype scenes in which something rolls, flies or bounces.

#include <fmt/format.h>

#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "fixedpoint/physics3d/components/ks_transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/rooms/view.h"
#include "platform/widgets/popup_list.h"
#include "scenes/prototypes/prototype_scenes.h"
#include "scenes/prototypes/stage.h"
#include "table/prototypes/ball_physics.h"
#include "table/prototypes/record_and_replay.h"
#include "table/prototypes/trials.h"

namespace lumen {
namespace {

using Keelson::KeelsonExtensions::ToKSVector2;

constexpr float kBulletRadius = 0.08f;
constexpr float kBulletSeconds = 5;

// Hands the 2D world's contacts to the prototype ball beside it.
class ContactRelay : public Component, public Keelson::IContact {
 public:
  void OnSyncedCollisionEnter(const Keelson::KSCollision2D& collision) override {
    // The relay needs a TPhysicsHandler on its own object, and AddPrototypeBall adds that before
    // the relay.
    object().Get<TPhysicsHandler>()->OnSyncedCollisionEnter(collision);
  }
};

// Clears a spent bullet away.
class Fuse : public Component {
 protected:
  void OnStart() override { Start(Burn()); }

 private:
  Routine Burn() {
    // The time runs from the bullet's start, whether or not it has hit something, so bullets that
    // miss everything do not pile up.
    co_await WaitSeconds(kBulletSeconds);
    object().Destroy();
  }
};

// One world step for each physics step, so that speeds are in units a second. Add it after the bodies.
void AddSimulation(SceneObject& world, bool is3D) {
  // A copy of the global configuration, so that the two changes below stay within this scene.
  auto config = std::make_shared<Keelson::KeelsonConfig>(Keelson::KeelsonManager::KSGlobalConfig());
  config->EnableSubStepping = false;
  config->physics3DEnabled = is3D;
  SceneObject& simulation = world.AddChild("Simulation");
  simulation.Add<Keelson::KeelsonManager>().customConfig = config;
  // The scene drives the fixed-point world itself: one UpdateStep for each of the script's physics
  // steps.
  simulation.Add<Script>().eachStep = [] { Keelson::PhysicsManager::instance->UpdateStep(); };
}

// Gives an object its tag, a 2D fixed-point transform and a material without friction. Balls pass
// a bounce of 1 and rails 0. The caller adds the collider afterwards, since its shape differs.
void AddSurface2D(SceneObject& object, std::string tag, Keelson::FP bounce) {
  object.tag = std::move(tag);
  object.Add<Keelson::KSTransform2D>();
  auto& material = object.Add<Keelson::KSMaterial>();
  material.friction = material.dynamicFriction = 0;
  material.restitution = bounce;
}

// Builds a ball in a set order: its place comes before the fixed-point transform, and the handler
// before the surface, because the tag is read from the handler. The number 0 makes the cue ball's
// name, and any other gives "Ball" and the number.
TPhysicsHandler& AddPrototypeBall(SceneObject& world, int number, TPhysicsHandler::Type type, Vector2 place) {
  SceneObject& object = world.AddChild(number == 0 ? "Cue ball" : fmt::format("Ball {}", number));
  object.transform().SetPosition(place);
  auto& ball = object.Add<TPhysicsHandler>();
  AddSurface2D(object, ball.ballTag, 1);
  object.Add<Keelson::KSCircleCollider2D>();
  object.Add<ContactRelay>();
  // The handler works through rb2D, so this must be set before its first step.
  ball.rb2D = object.Add<Keelson::KSRigidBody2D>();
  ball.rb2D->SetMass(ball.defaultMass);
  ball.rb2D->freezeZAxis = true;
  ball.model = AddPoolBall(object, "Model", number, {});
  ball.type = type;
  // Just the ball of the cueball type takes this flag; the settings around it are the same for all
  // the balls.
  ball.getForce = type == TPhysicsHandler::Type::cueball;
  ball.useFraction = true;
  ball.extraForceMode = Keelson::ForceMode::Impulse;
  ball.boundForce = 0.04f;
  ball.spinKineticTime = 0.6f;
  ball.angularFraction = 1000;
  // In each physics step the fixed-point transform is updated first and the handler after it. The
  // captured reference stays good because the script sits on the same object as the handler.
  object.Add<Script>().eachStep = [&ball] {
    ball.rb2D->ksTransform()->UpdateMe();
    ball.FixedUpdateMe();
  };
  return ball;
}

void AddSpinList(const Stage& stage, TPhysicsManager& manager) {
  std::vector<std::string> names;
  // The options follow the order of EnumValues, so an option's index is the spin's position in the
  // enum.
  for (const BallSpin spin : EnumValues<BallSpin>()) names.push_back(EnumName(spin));
  manager.spinList = theme::DropDown(stage.ui, "Spin", BottomRight(24, 24, 200, 48), names);
  manager.spinList->onChange.Add(&manager, [&manager] { manager.SetSpin(); });
}

// Runs each frame and shoots when the world is pressed, the manager has a cue ball and shooting is
// allowed. The force grows with the pointer's distance: with the ball at (-4, 0), the pointer at
// (-1, 2) and a forcePower of 4, the way is (3, 2) and the force (12, 8).
void ShootAtPointer(TPhysicsManager& manager) {
  if (!IsWorldPressed() || !manager.cueball || !manager.allowShoot) return;
  const Vector2 way = PointerInWorld() - manager.cueball->transform().Position().XY();
  manager.cueball->Force2D(ToKSVector2(way * manager.forcePower), manager.spin, 1);
}

// Makes one bullet for a Shooter. Its collider has the radius it is drawn with, gravity is off and
// the bounce is full, so it flies straight and keeps its speed when it is turned back. The fuse
// ends it.
SceneObject& MakeBullet(SceneObject& parent) {
  SceneObject& bullet = AddPoolBall(parent, "Bullet", 0, {}, kBulletRadius);
  bullet.Add<SphereCollider>().radius = kBulletRadius;
  auto& body = bullet.Add<RigidBody>();
  body.useGravity = false;
  body.bounciness = 1;
  bullet.Add<BulletHitCheck>();
  bullet.Add<Fuse>();
  return bullet;
}

// It stands edge-on to the camera, facing the shooters. Its guide is black in the upper half.
void AddSlicedWall(SceneObject& world) {
  AddSlab(world, "Open half", {-0.1f, 0, 0.2f, 4}, theme::kQuietColor.WithAlpha(0.25f));
  AddSlab(world, "Solid half", {-0.1f, -4, 0.2f, 4}, theme::kQuietColor);
  // The guide is one pixel wide and two high. Row 1 is the upper one and matches the open slab
  // from y 0 to 4.
  const std::shared_ptr<Texture> guide = Texture::Create(1, 2);
  guide->SetPixel(0, 1, Color::kBlack);
  SceneObject& wall = world.AddChild("Wall");
  wall.transform().SetEulerAngles({0, 90, 0});
  // After the quarter turn about the up axis, the width of 2 runs in depth and the thickness of
  // 0.2 runs across the screen, as wide as the slabs. The height of 8 covers both of them, from -4
  // to 4.
  wall.Add<BoxCollider>().size = {2, 8, 0.2f};
  wall.Add<SpriteRenderer>().material->SetTexture("_SliceGuide", guide);
  wall.Add<Bumper>();
}

void AddShooter(SceneObject& world, float y) {
  constexpr float kMuzzle = -5;
  // The barrel is drawn from x -6 to -5 and centred on y, so its right end is where the muzzle
  // stands.
  AddSlab(world, "Barrel", {kMuzzle - 1, y - 0.2f, 1, 0.4f}, theme::kGoldColor);
  SceneObject& muzzle = world.AddChild("Muzzle");
  muzzle.transform().SetPosition({kMuzzle, y});
  // Turns the muzzle's forward axis to the right, towards the wall at x 0.
  muzzle.transform().SetRotation(Quaternion::LookRotation(Vector3::kRight));
  auto& shooter = muzzle.Add<Shooter>();
  shooter.bullet = MakeBullet;
  muzzle.Add<Script>().eachFrame = [&shooter] { shooter.Shoot(); };
}

}  // namespace

void BuildBallPhysicsScene() {
  using Type = TPhysicsHandler::Type;
  const Stage stage = BuildStage("Ball physics", "Tap to shoot. The spin is shared with the room.");
  for (SceneObject* rail : AddBed(stage.world)) {
    AddSurface2D(*rail, "bound", 0);
    // The collider takes the size the rail is drawn with, so the balls turn where the picture
    // shows an edge.
    rail->Add<Keelson::KSBoxCollider2D>().SetSize(ToKSVector2(SizeOf(*rail)));
  }
  AddPrototypeBall(stage.world, 0, Type::cueball, {-4, 0});
  AddPrototypeBall(stage.world, 8, Type::eight, {0, 0});
  AddPrototypeBall(stage.world, 3, Type::solid, {4, 2});
  AddPrototypeBall(stage.world, 10, Type::strip, {4, -2});
  // The rails and all four balls exist by now, as AddSimulation requires.
  AddSimulation(stage.world, false);

  auto& manager = stage.world.Add<TPhysicsManager>();
  manager.forcePower = 4;
  rooms::View::Add(manager, kStageView);
  stage.world.Add<Script>().eachFrame = [&manager] { ShootAtPointer(manager); };
  AddSpinList(stage, manager);
  JoinSceneRoom(stage);
}

void BuildReplayScene() {
  const Stage stage = BuildStage("Record and replay", "A shoots and records, S stops, D replays.");
  // The shot turns about the up axis, so it runs along the bed, whose side rails send it back.
  AddSolidBed(stage.world);
  SceneObject& simulated = AddPoolBall(stage.world, "Simulated ball", 0, {-6, 0});
  simulated.Add<SphereCollider>();
  auto& recorder = stage.world.Add<PhysicsManager>();
  recorder.forceAngle = 90;
  recorder.physical = simulated.Add<RigidBody>();
  // Gravity would pull the ball across the bed, which is seen from above. Drag is what slows it,
  // along with a bounce below 1.
  recorder.physical->useGravity = false;
  recorder.physical->drag = 0.4f;
  recorder.physical->bounciness = 0.9f;
  recorder.visual = AddPoolBall(stage.world, "Replayed ball", 9, {});
  // The replayed ball stays out of sight until there is something to replay.
  recorder.visual->SetActive(false);
  AddReadout(stage,
             [] { return fmt::format("Frames to replay: {}", PhysicsManager::Instance()->poses.size()); });
}

void BuildMoverScene() {
  const Stage stage = BuildStage("Mover", "The ball bounces between the rails and probes for the gold post.");
  AddBed(stage.world);
  auto& post =
      AddSlab(stage.world, "Post", Rect::Around({3, 0}, {0.3f, 2}), theme::kGoldColor).Add<BoxCollider>();
  post.size = {0.3f, 2, 1};
  // As a trigger the post can be probed for but does not block the ball.
  post.isTrigger = true;

  SceneObject& ball = AddPoolBall(stage.world, "Ball", 11, {});
  ball.transform().SetEulerAngles({0, 0, 30});
  auto& mover = ball.Add<Move>();
  mover.speed = 0.15f;
  mover.clampX = {-7.3f, 7.3f};
  auto& probe = ball.Add<CollisionDetection>();
  // Everything captured is a reference to the ball or one of its components, so the lambdas here
  // remain valid after the function returns. A local value captured the same way would not.
  ball.Add<Script>().eachStep = [&] {
    // The probe looks the way the ball is heading: a sign of 1 gives (1, 0), and -1 gives (-1, 0).
    probe.IsCollide(ball.transform().Position(), {static_cast<float>(mover.sign), 0}, 0.5f, kAllLayers);
  };
  // The Lookat is added to the ball while the capture is set up, so dropping axes from the readout
  // would also remove the component.
  AddReadout(stage, [&, &axes = ball.Add<Lookat>()] {
    return fmt::format("Frames and steps between bounces: {}    Turned by: {:.0f}    Ahead: {}", mover.stamp,
                       axes.eulers.z, probe.hit.object ? probe.hit.object->name : "nothing");
  });
}

void BuildShooterScene() {
  const Stage stage = BuildStage("Shooter", "Space fires. Bullets pass where the wall is sliced open.");
  AddSlicedWall(stage.world);
  // One shooter faces each half: the bullets at y 2 meet the open part of the wall, and those at
  // -2 the solid part.
  AddShooter(stage.world, 2);
  AddShooter(stage.world, -2);
}

void BuildAddForceScene() {
  const Stage stage = BuildStage("Add force", "The button pushes a fixed-point 3D body upwards.");
  SceneObject& floor = AddSlab(stage.world, "Floor", {-8, -4.5f, 16, 1}, theme::kLineColor);
  floor.Add<Keelson::KSTransform>();
  // The collider keeps the slab's 16 by 1 and adds 16 of depth, which the flat picture does not
  // show.
  floor.Add<Keelson::KSBoxCollider>().SetSize({16, 1, 16});

  SceneObject& ball = AddPoolBall(stage.world, "Ball", 5, {0, -3});
  ball.Add<Keelson::KSTransform>();
  ball.Add<Keelson::KSSphereCollider>();
  auto& push = ball.Add<AddForce>();
  push.rb = ball.Add<Keelson::KSRigidBody>();
  // As an impulse, each press of the button gives one kick of 10 upwards.
  push.forceMode = Keelson::ForceMode::Impulse;
  push.force = {0, 10, 0};
  AddSimulation(stage.world, true);
  theme::TextButton(stage.ui, "Push", Bottom(0, 24, 200, 56), {"Push"}, theme::kGo,
                    theme::Call(push, &AddForce::Force));
}

}  // namespace lumen
