// The sixteen balls.

#include <fmt/core.h>

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/navigation_plane.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sphere_renderer.h"
#include "platform/render/sprites.h"
#include "platform/widgets/tween.h"
#include "scenes/table/drop_shadow.h"
#include "scenes/table/table_parts.h"
#include "scenes/table/table_plan.h"
#include "scenes/table/tuning.h"
#include "table/ball.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using namespace table_plan;
using namespace table_tuning;

constexpr int kEight = 8;
// Depth grows away from the viewer, as the falling body's gravity of +32 shows, so -30 puts the
// lamp above the cloth.
constexpr Vector3 kLamp{0, 0, -30};

// The camera has no perspective, so a falling ball is shrunk and dimmed by hand; in the tray it passes under
// the rail.
class BallDepth : public Component {
 public:
  Ref<SphereRenderer> sphere;
  std::vector<Ref<Renderer>> shadows;

 protected:
  // Works from the depth alone, after the frame's movement. A ball at 1.1, half of the fading
  // depth, is drawn at 0.81 of its radius and halfway to the darkest colour. Below 2.2 it stays at
  // its smallest, until it comes within one radius of the tray's depth and gets its full size and
  // colour back, with the tray's drawing order for itself and its shadows.
  void OnLateFrame() override {
    constexpr float kFadingDepth = 2.2f;
    constexpr float kSmallest = 0.62f;
    constexpr Color kDarkest{0.03f, 0.04f, 0.06f};
    const float depth = transform().Position().z;
    const bool inTray = depth > kTrayDepth - kBallRadius;
    const float fallen = inTray ? 0 : Clamp01(depth / kFadingDepth);
    sphere->radius = kBallRadius * Lerp(1, kSmallest, fallen);
    sphere->material->color = Lerp(Color::kWhite, kDarkest, fallen);
    sphere->sortingOrder = inTray ? kTrayBallOrder : kBallOrder;
    for (const Ref<Renderer>& shadow : shadows)
      shadow->sortingOrder = inTray ? kTrayShadowOrder : kShadowOrder;
  }
};

// Gives 1 to 7 as solid and 9 to 15 as strip; 0 and 8 have types of their own.
BallType TypeOf(int number) {
  if (number == 0) return BallType::cueball;
  if (number == kEight) return BallType::eight;
  return number < kEight ? BallType::solid : BallType::strip;
}

// A ball has two sets of physics parts: the fixed-point ones for play on the cloth, and the
// platform's body and collider for the fall. Both bodies start kinematic, so neither moves the
// ball by itself until that is changed.
void AddBodies(SceneObject& object, Ball& ball) {
  object.Add<Keelson::KSTransform2D>();
  ball.coll = object.Add<Keelson::KSCircleCollider2D>();
  auto& material = object.Add<Keelson::KSMaterial>();
  // Contacts take no speed away, with no friction and full restitution in the material. What slows
  // a ball on the cloth is the damping set below.
  material.friction = material.dynamicFriction = 0;
  material.restitution = 1;
  auto& body = object.Add<Keelson::KSRigidBody2D>();
  body.SetMass(kBallMass);
  body.SetIsKinematic(true);
  body.damping = kClothBraking;
  body.angularDamping = kSpinBraking;
  // Contacts must not turn a ball: rounding would keep two that rest against each other turning for ever,
  // however slightly, and the shot would never end. Side spin still sets the angular velocity itself.
  body.freezeZAxis = true;
  // Balls meet where they touch, so that the object ball leaves along the guide line at any speed.
  body.isBullet = true;

  object.Add<SphereCollider>().isTrigger = true;
  auto& falling = object.Add<RigidBody>();
  falling.isKinematic = true;
  falling.gravity = {0, 0, 32};
  falling.bounciness = 0.1f;
}

// Copies the tuning values into the ball, so the feel of play is adjusted in the tuning header;
// the plain numbers further down concern the shadow, the pocket and the way out.
void Tune(Ball& ball) {
  ball.defaultMass = kBallMass;
  ball.maxSpeed = kTopSpeed;
  ball.spinKineticTime = kSpinTime;
  ball.maxSpinForcePower = kSpinStrength;
  ball.extraForceMode = Keelson::ForceMode::Impulse;
  ball.boundForce = kSideSpinRebound;
  ball.forwardAngularFraction = kFollowThrough;
  ball.angularVelocityDamping = kFollowThroughDecay;
  ball.minVelocityToApplyAngular = kFollowThroughBelow;
  ball.fa_angular_time = kRollUpTime;
  ball.boundAngularFraction = kCushionKick;
  ball.defaultRotationSpeed = kRollingTurn;
  ball.maxRotationSpin = kSpinningTurn;
  ball.shadowDistance = 0.005f;
  // Well below the speed on the screen, as if the pocket's lining had taken the rest.
  ball.holeVelocityMultipier = 4;
  ball.inDrag = 4;
  ball.outSpeed = 11;
  // Rolling without slipping turns a ball by distance / radius in radians, so this is the number
  // of degrees for each unit travelled.
  ball.outRotationSpeed = kRadiansToDegrees / kBallRadius;
  ball.outMinDist = 0.05f;
}

// The rolling sound is prepared as a loop but not started here.
void AddSounds(SceneObject& object, Ball& ball) {
  ball.collideWithBallSound = AudioClip::Find("ball_hit");
  ball.collideWithBoundSound = AudioClip::Find("cushion_hit");
  ball.potSound = AudioClip::Find("pocket_drop");
  auto& rolling = object.Add<AudioSource>();
  rolling.clip = AudioClip::Find("ball_rolling");
  rolling.loop = true;
}

// No caster is set, so the shadow keeps its own soft picture and does not take over the ball's.
DropShadow& AddShadow(SceneObject& object, float size, Vector2 offset) {
  auto& shadow = object.Add<DropShadow>();
  shadow.material = Material::Create(Color::kWhite, Sprites::Find("ball_shadow"));
  shadow.size = {size, size};
  shadow.offset = offset;
  shadow.glides = true;
  return shadow;
}

// The ring that pulses around the next ball in 9-ball.
void AddHighlight(SceneObject& notice) {
  auto& ring = notice.Add<LineRenderer>();
  ring.SetCircle(0.68f);
  ring.width = 0.09f;
  ring.material = Material::Create(Color::Rgb(0xFFD970));
  ring.sortingOrder = kGuideOrder;
  auto& pulse = notice.Add<TweenScale>();
  pulse.from = Vector3::kOne;
  // Swells the ring's radius from 0.68 to 0.884 and back, without end.
  pulse.to = Vector3::kOne * 1.3f;
  pulse.duration = 0.6f;
  pulse.style = Tween::Style::pingPong;
  pulse.PlayForward();
}

// The model is the part that turns. The effects and both shadows hang on the ball's object beside
// it, so they do not roll along.
void AddLook(SceneObject& object, Ball& ball, int number) {
  ball.model = object.AddChild("Model");
  ball.model->transform().SetLocalEulerAngles({0, -90, 0});
  // Turned back, so that a ball at its rest angles shows its number.
  SceneObject& skin = ball.model->AddChild("Skin");
  skin.transform().SetLocalEulerAngles({0, 90, 0});
  auto& sphere = skin.Add<SphereRenderer>();
  sphere.material = Material::Create(Color::kWhite, Sprites::Find(fmt::format("ball_skin_{}", number)));
  sphere.glides = true;

  ball.effectsRoot = object.AddChild("Effects");
  ball.shade = object.AddChild("Shade");
  ball.shadow = object.AddChild("Shadow");
  ball.ambient = object.AddChild("Ambient");
  ball.highlightNotice = object.AddChild("Highlight");
  AddHighlight(*ball.highlightNotice);

  auto& depth = object.Add<BallDepth>();
  depth.sphere = sphere;
  // A small shadow straight below the ball for the ambient light, and a larger one shifted to the
  // side for the lamp. Both are handed to BallDepth, which changes their order in the tray.
  depth.shadows = {AddShadow(*ball.ambient, 1.2f, {}), AddShadow(*ball.shadow, 1.45f, {0.1f, -0.16f})};
}

// Ball is added first because the helpers fill its fields, and AddLook must run before the
// obstacle is added, as it creates the model that carries it.
Ball& AddBall(SceneObject& balls, int number, Vector2 position) {
  const bool isCueBall = number == 0;
  SceneObject& object = AddPart(balls, isCueBall ? "Cue ball" : fmt::format("Ball {}", number), position,
                                isCueBall ? kCueBallLayer : kObjectBallLayer);
  object.tag = "ball";
  auto& ball = object.Add<Ball>();
  ball.type = ball.ballData->type = TypeOf(number);
  ball.ballData->ballNumber = number;
  ball.getForce = isCueBall;
  AddBodies(object, ball);
  Tune(ball);
  AddSounds(object, ball);
  AddLook(object, ball, number);

  auto& obstacle = ball.model->Add<NavigationObstacle>();
  // Two balls touch when their centres are two radii apart, so a centre kept outside this circle
  // leaves a gap of 0.05. The cue ball's own obstacle is switched off.
  obstacle.radius = 2 * kBallRadius + 0.05f;
  obstacle.SetEnabled(!isCueBall);
  return ball;
}

}  // namespace

// Creates the balls, lit by one shared lamp and given the same path through the tray.
void BuildBalls(SceneObject& table, PlayerController& controller,
                const std::vector<Ref<SceneObject>>& trayPath) {
  SceneObject& lamp = AddPart(table, "Lamp", kLamp, kSceneryLayer);
  SceneObject& balls = table.AddChild("Balls");
  std::vector<Vector2> places = TriangleSpots();
  // Inserting at index 7 puts the eight in the middle of the rack, since index i holds ball i + 1.
  // The break spot is appended last for the cue ball. The spots must add up to kBallCount, because
  // the loop reads one for each ball.
  places.insert(places.begin() + (kEight - 1), RackCentre());
  places.push_back(kBreakSpot);

  // The cue ball, number 0, comes last.
  for (int i = 0; i < kBallCount; ++i) {
    // The remainder turns index 0 into ball 1, 7 into 8 and the last index into 0. In the
    // controller's list, ball n is therefore found at n - 1 and the cue ball at the end.
    Ball& ball = AddBall(balls, (i + 1) % kBallCount, places[i]);
    ball.lightPos = lamp;
    ball.outPoints = trayPath;
    controller.balls.emplace_back(ball);
  }
}

}  // namespace lumen
