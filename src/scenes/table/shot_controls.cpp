/*
 * Builds the controls that lie around and over the table during a shot, and ties them to the game.
 * A touch enters through a hit area, passes through a slider, a drag listener, a drag target or a
 * click event, and ends in a call on the player controller or the HUD. In return, the controller,
 * the HUD and the shell receive references to the parts, by which they can show, hide or read
 * them. Controls that appear only at times, such as the spin popup, the hand and the pocket
 * markers, are built hidden.
 */
#include "scenes/table/shot_controls.h"

#include "match/hud.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "scenes/table/table_plan.h"
#include "table/helpers/input_samplers.h"
#include "table/helpers/ratio.h"
#include "table/helpers/view_helpers.h"
#include "table/player_controller.h"
#include "table/ui_drag_target.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;

// The side controls are level with the middle of the table, and leave by their own edge of the screen.
constexpr float kTableDrop = 46;
// Must exceed the space a side control takes up. The power well reaches 22 + 48 = 70 from the edge
// and its grip 20 more, which makes 90.
constexpr float kWayOffScreen = 96;
// A hand that sweeps the cue round for longer than this is not tapping.
constexpr float kLongestTap = 0.25f;

constexpr float kPadSize = 320;
constexpr float kSpinButtonSize = 64;
// The share of the ball's radius within which the tip can strike.
constexpr float kTipReach = 0.8f;
constexpr Color kTipColor = Color::Rgb(0xD9302B);
constexpr int kSpinPadDepth = 50;

// A square patch whose corner radius is half its side, hence a circle.
Box& Disc(Parent parent, const std::string& name, float diameter, Color color) {
  return theme::Patch(parent, name, Center(diameter, diameter), color, diameter / 2);
}

// Dragging the slider reports its value to SetPower, and letting go calls Shot. The well, the
// outermost object, goes to the controller so that the control can be handled as a whole.
void BuildPowerSlider(Parent page, PlayerController& controller) {
  Box& well = theme::Well(page, "PowerControl", Left(22, kTableDrop, 48, 372), 24);
  theme::Slide(well, {0, 0}, {-kWayOffScreen, 0});
  Box& fill = theme::Patch(well, "Fill", Fill(8, 8, 8, 8), Color::kWhite, 16);
  fill.style.top = Color::Rgb(0xFFE16B);
  fill.style.bottom = Color::Rgb(0xE8452F);

  Widget& track = theme::Frame(well, "PowerSlider", Fill(0, 16, 0, 16));
  Box& thumb = theme::Patch(track, "Thumb", Center(52, 28), theme::kTextColor, 12);
  for (const float y : {-4.f, 4.f}) theme::Patch(thumb, "Groove", Center(0, y, 24, 2), theme::kQuietColor, 1);

  // The whole control is the grip: a pull counts from wherever it starts, and a tap gives no power.
  auto& grip = well.object().Add<HitArea>();
  grip.padding = 20;
  auto& slider = track.object().Add<Slider>();
  slider.SetHandle(grip);
  slider.thumb = thumb;
  slider.fill = fill;
  // The value runs upwards and rests at 1, with the thumb at the top, so a pull down lowers it.
  // SetPower gets this raw value: at rest it is 1, not 0. A change of direction here has to be
  // matched there.
  slider.direction = FillDirection::bottomToTop;
  slider.fillsRemainder = true;
  // Set silently and before the listener is added, so that building the slider does not count as a
  // change of power.
  slider.SetValueSilently(1);
  slider.onChange.Add(&controller, &PlayerController::SetPower);
  slider.onRelease.Add(&controller, [&controller] { controller.Shot(); });

  controller.powerSlider = slider;
  controller.cuePowerControll = well.object();
}

// The ruler's marks, which move with the finger and fade towards the ends like those on a wheel.
class RulerScale : public Widget {
 public:
  // The marks repeat every 4 * 11 = 44, so dropping whole multiples of 44 changes nothing on the
  // screen and keeps the offset small. An offset of 40 moved by 10 becomes 6, which looks the same
  // as 50. The sign is kept, so the offset lies between -44 and 44.
  void Roll(Vector2 delta) { offset_ = std::fmod(offset_ + delta.y, kGap * kMarksPerLongOne); }

  void Draw(Canvas& canvas) override {
    // Goes four marks past the edge to cover the largest offset. At a height of 280 the reach is
    // 12 + 4 = 16: with an offset of 43, mark -16 stands at -133, and the next one would be at
    // -144, already outside.
    const int reach = static_cast<int>(Height() / 2 / kGap) + kMarksPerLongOne;
    for (int mark = -reach; mark <= reach; ++mark) {
      const float y = static_cast<float>(mark) * kGap + offset_;
      // Falls from 1 in the middle to 0 at either end, so a mark halfway out is drawn at half
      // strength. Beyond the ends it is negative, and the mark is skipped.
      const float strength = 1 - std::abs(y) / (Height() / 2);
      const float halfLength = mark % kMarksPerLongOne == 0 ? Width() / 2 : Width() / 4;
      if (strength > 0)
        canvas.DrawLine({-halfLength, y}, {halfLength, y}, 2, theme::kQuietColor.WithAlpha(strength));
    }
  }

 private:
  static constexpr float kGap = 11;
  static constexpr int kMarksPerLongOne = 4;

  float offset_ = 0;
};

// One drag feeds two listeners: Roll, which only moves the picture of the marks, and the HUD's
// ApplyRulerDrag, which does the real work.
void BuildRuler(Parent page, HUD& hud) {
  Box& well = theme::Well(page, "Ruler", Right(14, kTableDrop, 44, 292));
  theme::Slide(well, {0, 0}, {kWayOffScreen, 0});
  auto& scale = well.object().AddChild("Scale").Add<RulerScale>();
  scale.SetPlace(Fill(10, 6, 10, 6));

  auto& area = well.object().Add<HitArea>();
  area.padding = 14;
  area.onDrag.Add(&scale, &RulerScale::Roll);
  auto& drag = well.object().Add<UIDragListener>();
  drag.onDragTrigger.Add(&hud, &HUD::ApplyRulerDrag);

  hud.ruler = well.object();
  hud.rulerDrag = drag;
}

// It stands in the middle of the screen, which is the origin that its dot is measured from.
UIDragTarget& BuildSpinPad(Parent popup, PlayerController& controller) {
  Sprite& face = theme::Icon(popup, "SpinPad", Center(kPadSize, kPadSize), "spin_ball");
  theme::Icon(face, "Marks", Fill(), "spin_marks");
  Box& dot = Disc(face, "Dot", 44, kTipColor);

  face.object().Add<HitArea>();
  auto& rim = face.object().Add<SphereCollider>();
  // 320 / 2 * 0.8 = 128, the farthest from the centre that the tip can be placed.
  rim.radius = kPadSize / 2 * kTipReach;
  rim.isTrigger = true;
  auto& pad = face.object().Add<UIDragTarget>();
  pad.target = dot.object();
  pad.effectiveVector = {1, 1, 0};
  pad.rayMask = MaskOf(theme::kInterfaceLayer);
  // The inverse of the rim's radius, so that an offset multiplied by it is 1 at the rim; a dot 64
  // from the centre gives 0.5.
  pad.maxBound = 1 / rim.radius;
  // The callback reads the pad from the controller's field, which is assigned just below, so that
  // assignment must happen before the first update.
  pad.onUpdate.Add(&controller, [&controller] { controller.SetSpin(controller.spinUiControll); });

  controller.spinUiControll = pad;
  controller.spinUiControlldot = dot.object();
  return pad;
}

// The button opens a popup with the pad, and a tap on the backdrop closes it.
void BuildSpinControls(Parent page, PlayerController& controller) {
  Sprite& button =
      theme::Icon(page, "SpinButton", TopRight(22, 20, kSpinButtonSize, kSpinButtonSize), "spin_ball");

  SceneObject& popup = theme::Layer(page, "SpinPopup", kSpinPadDepth).object();
  popup.SetActive(false);
  PlayTween& fade = theme::FadeIn(*popup.Get<Widget>());
  // The tween switches the popup on when it plays and off once it has run backwards, so opening
  // and closing need nothing but PlayForward and PlayReverse.
  fade.activatesOnPlay = fade.deactivatesAfterReverse = true;
  controller.spinUiControllcolliderBtn =
      theme::Blocker(popup, "SpinBackdrop", theme::Call(fade, &PlayTween::PlayReverse)).object();
  theme::Caption(popup, "Title", Center(0, -208, 720, 44),
                 {.en = "Choose where to strike the cue ball", .fa = "محل ضربه به توپ سفید را انتخاب کنید"},
                 theme::kTitle);
  theme::Caption(popup, "Hint", Center(0, 200, 720, 32),
                 {.en = "Tap outside the ball to go on", .fa = "برای ادامه بیرون از توپ را لمس کنید"},
                 theme::kBody);
  UIDragTarget& pad = BuildSpinPad(popup, controller);

  // The handler outlives this function, so it holds its own Refs. The pad is enabled on each
  // opening, in case it was disabled in the meantime.
  theme::Tappable(button, [pad = Ref(pad), fade = Ref(fade)] {
    pad->SetEnabled(true);
    fade->PlayForward();
  });
  controller.spinUiControllBtn = button.object();

  // The button shows the chosen spin in small, the opponent's too.
  auto& echo = Disc(button, "Dot", 12, kTipColor).object().Add<TransformConstrain>();
  // Copies the pad's dot at a scale of 64 / 320 = 0.2. At the rim, 128 becomes 25.6; with the
  // small dot's own radius of 6 that is 31.6, just inside the button's radius of 32.
  echo.target = pad.target;
  echo.syncPosition = echo.localPosition = true;
  echo.positionConstrain = Vector3::kOne * (kSpinButtonSize / kPadSize);
}

// The canvas changes size with the window.
class CanvasIndicator : public UIIndicator {
 protected:
  void OnFrame() override {
    // Must precede the base class's frame, which would otherwise work with the size of the frame
    // before.
    screenSize = Widgets::CanvasSize();
    UIIndicator::OnFrame();
  }
};

// The origin is a frame of no size in the bottom left corner, and the indicator's object is placed
// relative to it. The hand is a child with an offset of its own, so its pulse does not disturb the
// follower. Only the hand is hidden; the follower stays active.
void BuildHand(Parent page, PlayerController& controller, Camera& tableCamera, UIManager& ui) {
  Widget& corner = theme::Frame(page, "HandOrigin", BottomLeft(0, 0, 0, 0));
  Widget& follower = theme::Frame(corner, "AtCueBall", Center(0, 0));
  auto& indicator = follower.object().Add<CanvasIndicator>();
  indicator.cam = tableCamera;
  Sprite& hand = theme::Icon(follower, "Hand", Center(20, 30, 44, 44), "ball_in_hand");
  theme::Pulse(hand, 0.6f);
  hand.object().SetActive(false);

  controller.handIconIndicator = indicator;
  ui.handIcon = hand.object();
}

// The index selects the pocket in the table plan and is also what a click passes to SelectPocket.
// The disc with the tick is a separate child, hidden until the pocket is called.
Widget& BuildPocketMarker(Parent page, PlayerController& controller, int index) {
  constexpr float kSize = 64;
  const Vector2 at = table_plan::OnCanvas(table_plan::kPockets.at(index).centre);
  // The sign of y is turned because the plan's canvas coordinates and Center count it in opposite
  // directions.
  Box& marker = theme::Patch(page, "PocketCall" + std::to_string(index), Center(at.x, -at.y, kSize, kSize),
                             Color::kWhite, kSize / 2);
  marker.style.top = marker.style.bottom = Color::kWhite.WithAlpha(0.25f);
  marker.style.border = Color::kWhite;
  marker.style.borderWidth = 5;
  theme::Pulse(marker);
  marker.object().Add<HitArea>().onClick.Add(theme::Call(controller, &PlayerController::SelectPocket, index));

  Box& called = Disc(marker, "Called", 44, Color::kWhite);
  theme::Icon(called, "Tick", Center(28, 28), "check", theme::kWellColor);
  auto& swell = called.object().Add<TweenScale>();
  swell.from = Vector3::kOne * 0.4f;
  swell.curve = curves::Overshoot;
  called.object().SetActive(false);
  marker.object().SetActive(false);
  return marker;
}

void BuildPocketCalls(Parent page, PlayerController& controller, UIManager& ui) {
  // Markers are appended in the plan's order, so a marker's place among them matches the index it
  // sends.
  for (int index = 0; index < std::ssize(table_plan::kPockets); ++index)
    ui.pocketCalls.Fill().emplace_back(BuildPocketMarker(page, controller, index));
  ui.playerPocketCallColor = ui.playerSelectedPocketColor = theme::kGoColor;
  ui.oppnentPocketCallColor = ui.opponentSelectedPocketColor = theme::kWarningColor;
}

}  // namespace

Widget& AddShotControlsPlace(Parent page) { return theme::Frame(page, "ShotControls"); }

void BuildShotControls(Widget& controls, PlayerController& controller, Camera& tableCamera, UIManager& ui,
                       HUD& hud) {
  controller.minTouchTimeToTab = kLongestTap;
  BuildHand(controls, controller, tableCamera, ui);
  BuildPocketCalls(controls, controller, ui);
  BuildPowerSlider(controls, controller);
  BuildRuler(controls, hud);
  BuildSpinControls(controls, controller);
}

}  // namespace lumen
