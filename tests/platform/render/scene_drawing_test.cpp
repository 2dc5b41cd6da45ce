/*
 * Builds small scenes on a screen of known size, runs frames and checks the captured pixels or
 * component state. It covers cameras, sprites, balls, particles, animators and debug windows. Many
 * expected numbers follow from the default camera showing 10 world units over the 200 pixels of
 * height. Screen size is global and is put back after each test.
 */
#include <gmock/gmock.h>

#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/debug_gui.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"
#include "platform/render/sphere_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// A screen of 400 x 200 on which one world unit is 20 pixels.
class SceneDrawing : public test::SceneTest {
 protected:
  SceneDrawing() { Screen::SetSize(400, 200); }
  ~SceneDrawing() override { Screen::SetSize(1280, 720); }

  static SpriteRenderer& AddSquare(Vector3 position, Color color) {
    auto& square = Scene::Add("square").Add<SpriteRenderer>();
    square.transform().SetPosition(position);
    square.tint = color;
    return square;
  }

  // World points go to screen coordinates, which grow upwards, and are then flipped to picture
  // rows. Each call captures the screen afresh, so changes to the scene show without running a
  // frame.
  static Pixel Seen(const Camera& through, Vector3 world) {
    const Vector3 screen = through.WorldToScreenPoint(world);
    return Screen::Capture().At(static_cast<int>(screen.x),
                                Screen::Height() - 1 - static_cast<int>(screen.y));
  }

  // A member initializer runs before the constructor's body, so the camera exists before the
  // screen gets its size.
  Camera& camera = Scene::Add("camera").Add<Camera>();
};

TEST_F(SceneDrawing, CamerasMapPointsThroughTheirViewports) {
  camera.transform().SetPosition({1, 2, -10});
  camera.viewport = {0.5f, 0, 0.5f, 0.5f};
  // The viewport is 200 x 100 pixels, so a unit is 10 pixels and the middle is (300, 50). The
  // point is 2 right, 1 up and 10 ahead of the camera: (320, 60, 10).
  EXPECT_EQ(camera.WorldToScreenPoint({3, 3, 0}), Vector3(320, 60, 10));
  EXPECT_EQ(camera.ScreenToWorldPoint({320, 60, 10}), Vector3(3, 3, 0));
  EXPECT_EQ(camera.WorldToViewportPoint({11, -3, 0}), Vector3(1, 0, 10));
  camera.minHalfWidth = 20;
  // The half width grows from 10 to 20 and the half height with it from 5 to 10, so the corner is
  // (1 + 20, 2 + 10).
  EXPECT_EQ(camera.ViewportToWorldPoint({1, 1, 0}), Vector3(21, 12, -10));
}

TEST_F(SceneDrawing, OrderDepthLayersAndActivityDecideWhatShows) {
  SpriteRenderer& nearer = AddSquare({3, 2, -1}, Color::kRed);
  SpriteRenderer& further = AddSquare({3, 2, 1}, Color::kBlue);
  EXPECT_EQ(Seen(camera, {3, 2}), kRed);
  // The sorting order outranks depth, which decides only between equal orders.
  further.sortingOrder = 1;
  EXPECT_EQ(Seen(camera, {3, 2}), kBlue);
  further.object().layer = 4;
  camera.layerMask = MaskOf(0);
  EXPECT_EQ(Seen(camera, {3, 2}), kRed);
  nearer.object().SetActive(false);
  EXPECT_EQ(Seen(camera, {3, 2}), kBlack);
}

TEST_F(SceneDrawing, AnInsetCameraStaysInsideItsViewport) {
  AddSquare({}, Color::kRed);
  auto& inset = Scene::Add("inset").Add<Camera>();
  inset.viewport = {0, 0, 0.25f, 0.5f};
  inset.orthographicSize = 0.1f;
  // The inset shows just 0.2 units of height, so the square overfills it and must be cut to its
  // 100 x 100 pixels. The main camera adds the same square at 20 x 20, clear of the inset.
  EXPECT_EQ(std::ranges::count(Screen::Capture().Pixels(), kRed), 100 * 100 + 20 * 20);
}

TEST_F(SceneDrawing, ACameraWithATargetDrawsThereOnly) {
  AddSquare({}, Color::kRed);
  camera.targetTexture = Texture::Create(40, 40);
  int renders = 0;
  camera.onRendered.Add([&] { ++renders; });
  RunFrames();
  EXPECT_EQ(renders, 1);
  // Forty pixels show 10 units, so the unit square covers 4 x 4.
  EXPECT_EQ(std::ranges::count(camera.targetTexture->GetImage().Pixels(), kRed), 4 * 4);
  EXPECT_EQ(std::ranges::count(Screen::Capture().Pixels(), kRed), 0);
}

TEST_F(SceneDrawing, ABallShowsTheSideThatHasRolledToTheCamera) {
  auto& ball = Scene::Add("ball").Add<SphereRenderer>();
  ball.radius = 2;
  ball.material->mainTexture = Texture::Create(30, 1, Color::kBlue);
  // The red third spans 120 degrees of longitude, centred on the side that faces the camera.
  for (int x = 10; x < 20; ++x) ball.material->mainTexture->SetPixel(x, 0, Color::kRed);
  EXPECT_GT(Seen(camera, {}).r, 200);
  EXPECT_EQ(Seen(camera, {1.6f, 1.6f}), kBlack);

  // Rolling to the right carries the front of the ball to the right.
  ball.transform().RotateAbout(Vector3::kUp, -80);
  EXPECT_GT(Seen(camera, {}).b, 200);
  const Pixel right = Seen(camera, {1.5f, 0});
  EXPECT_GT(right.r, right.b);
}

class StepMover : public Component {
  void OnPhysicsStep() override { transform().SetPosition(transform().Position() + Vector3{0.6f, 0}); }
};

TEST_F(SceneDrawing, SteppedMotionIsDrawnEvenlyAndJumpsAreNotSmeared) {
  SpriteRenderer& square = AddSquare({-9, 0}, Color::kRed);
  square.glides = true;
  square.object().Add<StepMover>();
  const auto leftEdge = [] {
    const Image picture = Screen::Capture();
    // The index of the first red pixel, taken modulo the width, is its column.
    return (std::ranges::find(picture.Pixels(), kRed) - picture.Pixels().begin()) % picture.Width();
  };
  frameSeconds = 1.0 / 60;
  RunFrames(4);
  for (int frame = 0; frame < 12; ++frame) {
    const auto before = leftEdge();
    RunFrames();
    // The expected 10 pixels fit 50 steps a second: 0.6 * 50 / 60 is half a unit a frame. Undrawn
    // between steps, the square would stand still in some frames and jump 12 pixels in others.
    EXPECT_NEAR(leftEdge() - before, 10, 1);
  }
  square.transform().SetPosition({8, 0});
  RunFrames();
  // A jump is drawn at its end at once, not somewhere along the way.
  EXPECT_EQ(Seen(camera, square.transform().Position()), kRed);
}

TEST_F(SceneDrawing, BecomingVisibleIsReportedOncePerEntry) {
  SpriteRenderer& square = AddSquare({50, 0}, Color::kRed);
  int entries = 0;
  square.onBecameVisible.Add([&] { ++entries; });
  RunFrames(2);
  EXPECT_EQ(entries, 0);
  square.transform().SetPosition({});
  RunFrames(2);
  EXPECT_EQ(entries, 1);
}

TEST_F(SceneDrawing, ParticlesFlyWithTheirObjectDieOutAndRestartWhenShown) {
  auto& spray = Scene::Add("spray").Add<Particles>();
  spray.loop = false;
  spray.duration = 0.1f;
  // With no steady rate and no spread, just the five of the burst fly, all along one line.
  spray.rate = spray.spreadDegrees = 0;
  spray.burst = 5;
  spray.direction = Vector3::kForward;
  spray.speed = {8, 8};
  spray.size = {2, 2};
  spray.transform().SetEulerAngles({0, 90, 0});
  RunFor(0.5);
  EXPECT_EQ(spray.Count(), 5);
  // Turned by 90 degrees, forward points right, and 8 units a second for 0.5 seconds gives 4.
  EXPECT_GT(Seen(camera, {4, 0}).r, 200);
  RunFor(0.6);
  EXPECT_FALSE(spray.IsPlaying());

  spray.object().SetActive(false);
  spray.object().SetActive(true);
  RunFrames();
  EXPECT_EQ(spray.Count(), 5);
}

TEST_F(SceneDrawing, AnAnimatorFollowsTriggersSpeedsAndCrossFades) {
  auto& animator = Scene::Add("door").Add<Animator>();
  float opened = -1;
  animator.AddState(0, {"idle", {"idle", 1, true}});
  animator.AddState(0, {"open", {"open", 2, false, [&](float share) { opened = share; }}, "speed"});
  animator.SetFloat("speed", 1);
  animator.SetTrigger("open");
  EXPECT_EQ(animator.CurrentState().name, "idle");
  RunFor(3.02);
  // Three seconds of a two-second clip make 1.5. The time runs on past the end, but the share
  // handed to the clip stops at 1.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 1.5f, 0.001f);
  EXPECT_EQ(opened, 1);

  animator.SetFloat("speed", -2);
  animator.Play("open", 0, 1);
  RunFor(0.5);
  // Starting from the end, 0.5 seconds at speed -2 take back one second of two, which leaves half.
  EXPECT_NEAR(opened, 0.5f, 0.001f);

  // The fade is still on after 0.4 seconds and over by 0.6, which fits a quarter of the two-second
  // clip. The old state stays current until then, but the new one has been running since the
  // start, hence 0.6.
  animator.CrossFade("idle", 0.25f);
  RunFor(0.4);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.CurrentState().name, "open");
  RunFor(0.2);
  EXPECT_EQ(animator.CurrentState().name, "idle");
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.6f, 0.001f);
}

class CounterWindow : public Component {
 public:
  int presses = 0;
  bool broken = false;

 private:
  void OnDebugGui() override {
    DebugGui::Window("Counter", rect_, [&] {
      if (broken) throw std::runtime_error("broken window");
      // The button comes before the label, so a press shows in the count of the same pass.
      if (DebugGui::Button("Add")) ++presses;
      DebugGui::Label(std::to_string(presses));
    });
  }

  Rect rect_{10, 10, 200, 150};
};

TEST_F(SceneDrawing, ADebugWindowShowsTakesTapsAndSurvivesAFailure) {
  auto& window = Scene::Add("window").Add<CounterWindow>();
  RunFrames(2);
  const std::optional<Vector2> button = DebugGui::Locate("Add");
  ASSERT_TRUE(button);
  EXPECT_NE(Seen(camera, camera.ScreenToWorldPoint(*button)), kBlack);
  Input::FeedPointerMove(*button);
  // Press and release are fed together and reach separate frames, so several frames are run for
  // one tap.
  Input::FeedPointerButton(true);
  Input::FeedPointerButton(false);
  RunFrames(3);
  EXPECT_THAT(DebugGui::ShownTexts(), testing::ElementsAre("Counter", "Add", "1"));
  EXPECT_TRUE(DebugGui::HasPointer());

  log.Expect("broken window");
  window.broken = true;
  RunFrames(2);
  window.SetEnabled(false);
  RunFrames();
  // A disabled window must give up the pointer as well as its pixels, though the pointer has not
  // moved.
  EXPECT_FALSE(DebugGui::HasPointer());
  EXPECT_EQ(Seen(camera, camera.ScreenToWorldPoint(*button)), kBlack);
}

}  // namespace
}  // namespace lumen
