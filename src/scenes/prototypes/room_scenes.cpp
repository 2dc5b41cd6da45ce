// The prototype scenes that try the room service between two windows.

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprites.h"
#include "platform/rooms/view.h"
#include "platform/scene/message.h"
#include "platform/scene/time.h"
#include "scenes/prototypes/prototype_scenes.h"
#include "scenes/prototypes/stage.h"
#include "table/prototypes/mirroring.h"
#include "table/prototypes/trials.h"

namespace lumen {
namespace {

constexpr float kWalkSpeed = 4;
constexpr float kUnitsPerDragUnit = 0.02f;
constexpr float kTurnPerClick = 90;

// A ball that does what named messages tell it.
class Puppet : public Component, public MessageReceiver {
 public:
  // Each name is matched as text with the method in an Order, so renaming one means renaming the
  // other.
  Puppet() {
    // Scaled by the frame time, so an order repeated each frame walks at 4 units a second whatever
    // the frame rate: about 0.067 units a frame at 60 frames.
    Answer<Vector2>("Walk", [this](const Vector2& way) { Shift(way * kWalkSpeed * Time::Delta()); });
    Answer<Vector2>("Slide", [this](const Vector2& drag) { Slide(drag); });
    Answer("Turn", [this] { Turn(); });
  }

  // Converts pad distance to world distance, so a drag of 100 moves the ball 2 units. It is not
  // scaled by time, as a drag is already a distance.
  void Slide(Vector2 drag) { Shift(drag * kUnitsPerDragUnit); }
  void Turn() { transform().RotateAbout(Vector3::kForward, kTurnPerClick); }

 private:
  void Shift(Vector2 by) { transform().SetPosition(transform().Position() + by); }
};

// Wraps a call to one of the puppet's named methods for a logger to send. The walking orders carry
// their direction in way; the slide and turn orders leave it at zero.
Massage Order(Puppet& puppet, std::string method, TriggerType trigger, Vector2 way = {}) {
  return {.methodCall = std::move(method),
          .triggerType = trigger,
          .receiver = puppet,
          .accsess = {.vector2 = true},
          .value = {.vector2 = way}};
}

void AddKeyPuppet(const Stage& stage) {
  SceneObject& ball = AddPoolBall(stage.world, "Key ball", 1, {-4, 0});
  auto& puppet = ball.Add<Puppet>();
  auto& keys = ball.Add<KeyLogger>();
  rooms::View::Add(keys, kStageView);
  keys.keyLogger = true;
  const auto walk = [&](Key key, Vector2 way) {
    // Each key carries a unit direction, and Puppet applies the speed.
    return KeyMap{key, Order(puppet, "Walk", TriggerType::down, way)};
  };
  keys.keyMap = {walk(Key::w, {0, 1}), walk(Key::a, {-1, 0}), walk(Key::s, {0, -1}), walk(Key::d, {1, 0})};
}

void AddTouchPuppet(const Stage& stage) {
  auto& puppet = AddPoolBall(stage.world, "Touch ball", 10, {0, 0}).Add<Puppet>();
  Box& pad = theme::Well(stage.ui, "Pad", Center(304, 0, 240, 240));
  theme::Caption(pad, "Name", Fill(), {"Drag or tap"}, theme::kNote);
  auto& touches = pad.object().Add<TouchLogger>();
  // These two orders mirror the direct listeners on the hit area below, so a gesture added to one
  // side needs its partner on the other.
  touches.keyMap = {{.massage = Order(puppet, "Slide", TriggerType::drag)},
                    {.massage = Order(puppet, "Turn", TriggerType::click)}};
  // The logger replays only on the other phones, and streams only from the one that has taken the pad over.
  auto& area = pad.object().Add<HitArea>();
  area.onDrag.Add(&puppet, &Puppet::Slide);
  area.onClick.Add(&puppet, &Puppet::Turn);
  // The view has a different id from the key logger's, as both live in the same scene. Ownership
  // is asked for on the press, ahead of the drag or click that follows, and the release is
  // ignored.
  area.onPress.Add([view = rooms::View::Add(touches, kSecondStageView)](bool pressed) {
    if (pressed) view->RequestOwnership();
  });
}

}  // namespace

void BuildSharedShotScene() {
  const Stage stage = BuildStage("Shared shot", "Connect two windows; a tap shoots the ball in both.");
  AddSolidBed(stage.world);
  auto& test = stage.world.Add<Simple2DUnitTest>();
  rooms::View::Add(test, kStageView);
  test.force = 80;
  test.ballsRoot = stage.world.AddChild("Balls");
  // The ball is built under an inactive root, so it is complete but hidden until the root is
  // switched on.
  test.ballsRoot->SetActive(false);
  SceneObject& ball = AddPoolBall(*test.ballsRoot, "Cue ball", 0, {-4, 0});
  ball.Add<SphereCollider>();
  test.cueball = ball.Add<RigidBody>();
  test.cueball->useGravity = false;
  test.cueball->drag = 1;
  test.cueball->bounciness = 0.9f;
  // This scene connects when the button is pressed, where the other scenes here call JoinSceneRoom
  // while they are built.
  theme::TextButton(stage.ui, "Connect", BottomRight(24, 24, 200, 48), {"Connect"}, theme::kGo,
                    theme::Call(test, &Simple2DUnitTest::Connect));
  AddRoomReadout(stage);
}

void BuildSharedInputScene() {
  const Stage stage = BuildStage(
      "Shared input", "W, A, S and D in the first window move one ball, and either pad the other.");
  AddBed(stage.world);
  AddKeyPuppet(stage);
  AddTouchPuppet(stage);
  JoinSceneRoom(stage);
}

void BuildSharedObjectScene() {
  const Stage stage = BuildStage("Shared object", "Press to take the ball over and lead it about.");
  AddBed(stage.world);
  SceneObject& ball = AddPoolBall(stage.world, "Ball", 0, {});
  auto& shared = ball.Add<RoomPlayerObject>();
  // The owner moves the ball, and these two flags have its position and rotation shared with the
  // room.
  shared.syncPos = shared.syncRot = true;
  shared.uIIndicator = ball.Add<UIObjectIndicator>();
  shared.uIIndicator->icon = Sprites::Find("arrow_down");
  shared.uIIndicator->iconSize = {0.6f, 0.6f};
  shared.uIIndicator->iconPos = {0, -48};
  shared.uIIndicator->style = {.fontSize = 22, .color = theme::kWellColor};

  const Ref<rooms::View> view = rooms::View::Add(shared, kStageView);
  // Without this, a press in the second window could not take the ball from the first.
  view->allowsTakeover = true;
  // A press asks for the ball, and holding the pointer leads it about once the view is ours. Until
  // the request is granted the held pointer moves nothing, so two windows do not pull at the ball
  // together.
  ball.Add<Script>().eachFrame = [view] {
    if (IsWorldPressed()) view->RequestOwnership();
    if (Input::PointerHeld() && view->IsMine()) view->transform().SetPosition(PointerInWorld());
  };
  JoinSceneRoom(stage);
}

void BuildCharactersScene() {
  const Stage stage = BuildStage("Characters", "A choice removes the present figure, and is logged.");
  auto& manager = stage.world.Add<CharacterManager>();
  // The figure already standing counts as the present choice, so the first selection has something
  // to remove.
  manager.selectedChr = AddPoolBall(stage.world, "Figure", 8, {0, 1}, 1.5f);
  Grid& row = theme::Row(stage.ui, "Choices", Center(0, 160, 640, 56));
  for (const char* name : {"Solid", "Stripe"}) {
    // Taken before the entry is added, so it is the new entry's own index: 0 for Solid and 1 for
    // Stripe. The button keeps that number, so the order of characters must not change afterwards.
    const auto index = static_cast<int>(manager.characters.size());
    manager.characters.emplace_back().name = name;
    theme::TextButton(row, name, Center(200, 56), {name}, theme::kSky,
                      theme::Call(manager, &CharacterManager::Select, index));
  }
  JoinSceneRoom(stage);
}

}  // namespace lumen
