/*
 * Assembles the table under one root object and returns the parts that the screens need. The
 * controller is made first, and the bodies, balls, look and cue are then built under the same
 * root, so the calls in BuildTable depend on their order. The drag areas and the inset camera take
 * the cue ball from the end of the controller's list of balls, which has to be filled by then. Two
 * cameras show the result: the main one beneath the widgets, and a small inset over them.
 */
#include "scenes/table/table_scene.h"

#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/widgets/widget_root.h"
#include "scenes/table/table_parts.h"
#include "scenes/table/table_plan.h"
#include "scenes/table/tuning.h"
#include "session/game_manager.h"
#include "table/ball.h"
#include "table/drag_target.h"
#include "table/helpers/ratio.h"
#include "table/helpers/view_helpers.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using namespace table_plan;

// What both cameras draw. Each adds its own view layer to this, and the cushion and pocket layers
// are in neither mask.
constexpr LayerMask kTableLayers = MaskOf(kSceneryLayer) | MaskOf(kCueBallLayer) | MaskOf(kObjectBallLayer);
constexpr float kCameraDistance = 20;
// Under and over the widgets.
constexpr float kMainViewDepth = -10;
// theme::Root gives a widget tree depth 10 unless told otherwise, which lies between the main view
// at -10 and the inset at 20.
constexpr float kInsetDepth = 20;
// A dragged ball is 0.7 wide to each side.
constexpr Rect kDragArea = kBed.Grown(-0.72f);

// Between matches the lobby covers the table, so nothing is spent on drawing it.
class MatchView : public Component {
 public:
  Ref<PlayerController> controller;

 protected:
  // The mask is set anew in each late frame, so the controller need not report that it was
  // switched on or off. `controller` has to be assigned before the first such frame.
  void OnLateFrame() override {
    object().Get<Camera>()->layerMask = controller->IsEnabled() ? kTableLayers | MaskOf(kMainViewLayer) : 0;
  }
};

// The border of the view of the camera on its object.
class ViewFrame : public Renderer {
 public:
  void Draw(Canvas& canvas) override {
    const Camera& camera = *object().Get<Camera>();
    // Two opposite corners of the viewport are turned into world points on each draw, so the
    // border keeps to the view's edges while the camera follows the ball.
    const Rect view =
        Rect::FromCorners(camera.ViewportToWorldPoint({0, 0}).XY(), camera.ViewportToWorldPoint({1, 1}).XY());
    canvas.DrawBox(view, {.top = Color::kClear,
                          .bottom = Color::kClear,
                          .borderWidth = 0.05f,
                          .border = Color::Rgb(0xF3F6FB)});
  }
};

// It frames the world as the widgets' canvas frames itself, so the two stay aligned on every screen.
Camera& AddMainCamera(SceneObject& table, PlayerController& controller) {
  SceneObject& object = AddPart(table, "Main camera", {kViewCentre, -kCameraDistance}, kMainViewLayer);
  auto& camera = object.Add<Camera>();
  camera.isMain = true;
  camera.depth = kMainViewDepth;
  // Nothing is drawn until MatchView first finds the controller enabled.
  camera.layerMask = 0;
  // Half the canvas in table units: 720 / 2 / 27 is about 13.3 for the height, and 1280 / 2 / 27
  // about 23.7 for the width below.
  camera.orthographicSize = Widgets::kCanvasHeight / 2 / kCanvasUnitsPerBall;
  camera.minHalfWidth = Widgets::kCanvasWidth / 2 / kCanvasUnitsPerBall;
  auto& sizes = object.Add<CameraRatioControll>();
  sizes.cam = camera;
  // With all three equal, the choice between them leaves the scale that OnCanvas relies on
  // unchanged.
  sizes.normalortho = sizes.tabletortho = sizes.wideortho = camera.orthographicSize;
  object.Add<MatchView>().controller = controller;
  return camera;
}

// A close-up of the cue ball while the finger covers it.
SceneObject& AddInsetCamera(SceneObject& table, const Ball& cueBall) {
  SceneObject& rig = AddPart(table, "Drag camera", kBreakSpot, kInsetViewLayer);
  rig.SetActive(false);
  auto& follow = rig.Add<TransformConstrain>();
  follow.target = cueBall.object();
  follow.syncPosition = true;
  follow.positionConstrain = {1, 1, 0};

  auto& camera = rig.Add<Camera>();
  camera.depth = kInsetDepth;
  camera.viewport = {0.83f, 0.55f, 0.17f, 0.29f};
  // Half the view's height, so the inset shows four ball diameters from bottom to top.
  camera.orthographicSize = 2;
  camera.background = Color::Rgb(0x080F1C);
  camera.layerMask = kTableLayers | MaskOf(kInsetViewLayer);
  rig.Add<ViewFrame>().sortingOrder = kOverlayOrder;
  return rig;
}

// Both areas move the same cue ball and differ in their limits, which bound the ball's centre.
// They start inactive.
DragTarget& AddDragArea(SceneObject& table, std::string name, const Rect& area,
                        PlayerController& controller) {
  SceneObject& object = AddPart(table, std::move(name), area.Center(), kSceneryLayer);
  object.SetActive(false);
  SceneObject& cueBall = controller.balls.back()->object();
  auto& drag = object.Add<DragTarget>();
  drag.target = cueBall;
  drag.ks2d = cueBall.Get<Keelson::KSTransform2D>();
  drag.ksBody = cueBall.Get<Keelson::KSRigidBody2D>();
  drag.xlimit = {area.x, area.Max().x};
  drag.ylimit = {area.y, area.Max().y};
  drag.mask = MaskOf(kObjectBallLayer);
  drag.isPhysicalTarget = true;
  drag.movingAgent = true;
  drag.movingFraction = 0;  // The ball cannot roll around the others, so it has to slide.
  drag.moveSpeed = table_tuning::kDragSpeed;
  // The list takes in the cue ball's own collider along with the others.
  for (const Ref<Ball>& ball : controller.balls) drag.physicals.emplace_back(ball->coll);

  drag.onPress.Add(&controller, [&controller] { controller.DragCueball(true); });
  drag.onRelease.Add(&controller, [&controller] { controller.DragCueball(false); });
  drag.onUpdate.Add(&controller, &PlayerController::OnDragCueball);
  return drag;
}

PlayerController& AddController(SceneObject& table) {
  SceneObject& object = table.AddChild("Controller");
  auto& controller = object.Add<PlayerController>();
  controller.audio = object.Add<AudioSource>();
  controller.ballMask = MaskOf(kObjectBallLayer);
  controller.rayMask = MaskOf(kObjectBallLayer) | MaskOf(kCushionLayer);
  // The table's diagonal, about 45.2 for an outline of 39.7 by 21.7, so a ray from anywhere on the
  // table reaches across it.
  controller.rayDistance = kOutline.Size().Length();
  controller.minPowerToApplySpin = table_tuning::kLeastPowerForSpin;
  controller.setTargetFps = true;
  controller.targetFps = 60;
  return controller;
}

}  // namespace

// The position is relative to the parent. Directly under the unmoved root it is also the position
// in the world.
SceneObject& AddPart(SceneObject& parent, std::string name, Vector3 position, int layer) {
  SceneObject& part = parent.AddChild(std::move(name));
  part.transform().SetLocalPosition(position);
  part.layer = layer;
  return part;
}

TableScene BuildTable(GameManager& game) { return BuildTable(game, Scene::Add("Table")); }

TableScene BuildTable(GameManager& game, SceneObject& table) {
  // The root stays unmoved, so that the bodies under it read their positions back exactly.
  PlayerController& controller = AddController(table);
  game.controller = controller;
  TableScene scene;
  scene.controller = controller;

  BuildTableBody(table, controller);
  BuildBalls(table, controller, BuildTray(table, controller));
  BuildTableLook(table, game);
  BuildCue(table, scene);

  // The part of the drag area behind the head string: x from -17.28 to -9, and y from -8.28 to
  // 8.28.
  const Rect breakArea = Rect::FromCorners(kDragArea.Min(), {kHeadString, kDragArea.Max().y});
  controller.cuballDragFull = AddDragArea(table, "Whole table in hand", kDragArea, controller);
  controller.cuballDragQuarter = AddDragArea(table, "Break area in hand", breakArea, controller);
  controller.cloth = kCloth;
  scene.camera = AddMainCamera(table, controller);
  controller.dragCamera = AddInsetCamera(table, *controller.balls.back());

  // Last, since it builds its first world from the colliders as soon as it is created.
  table.AddChild("Simulation").Add<Keelson::KeelsonManager>();
  return scene;
}

}  // namespace lumen
