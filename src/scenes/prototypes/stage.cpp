/*
 * Builds the shared ground of a prototype scene: a main camera, a world object, an interface frame
 * with a heading and a restart button, and, on request, a table, balls, a readout and a room.
 * BuildStage has to come first, because the readout and room helpers hang their work on the Stage
 * it returns. Text that changes runs through a Script on its label, which asks for it again every
 * frame. SceneRoom and the room readout never meet directly: one drives the shared client and the
 * other reads it.
 */
#include "scenes/prototypes/stage.h"

#include <fmt/format.h>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sphere_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "platform/widgets/widget_root.h"
#include "table/prototypes/trials.h"

namespace lumen {
namespace {

using rooms::Client;

constexpr float kRailWidth = 0.5f;
constexpr Color kClothColor = Color::Rgb(0x14775A);
constexpr Color kRailColor = Color::Rgb(0x5A3822);

// Takes a seat in the scene's room, under a name that tells the players apart.
class SceneRoom : public Component, private rooms::Listener {
 protected:
  void OnStart() override {
    // Listens before it connects, so that no callback can come too early to be heard. The rest
    // follows from the callbacks: reaching the master joins the room, and joining it sets the
    // name.
    Client::Main().AddListener(*this);
    Client::Main().Connect();
  }

 private:
  void OnConnectedToMaster() override {
    Client::Main().JoinOrCreateRoom(Scene::CurrentName(), {}, "prototypes");
  }
  void OnJoinedRoom() override {
    Client& client = Client::Main();
    // The name waits until here because it is built from the actor number in the joined room:
    // actor 2 becomes "Player 2".
    client.SetPlayerProperties({{"name", fmt::format("Player {}", client.LocalPlayer()->actorNumber)}});
  }
};

void AddCamera() {
  SceneObject& object = Scene::Add("Camera");
  object.transform().SetPosition({0, 0, -20});
  auto& camera = object.Add<Camera>();
  camera.isMain = true;
  camera.orthographicSize = 6.4f;
  camera.minHalfWidth = 11.4f;
  camera.background = Color::Rgb(0x101D32);
  // Every layer but the interface's, so this camera doesn't draw the widgets a second time into
  // the world.
  camera.layerMask = ~MaskOf(theme::kInterfaceLayer);
}

}  // namespace

Stage BuildStage(const std::string& title, const std::string& hint) {
  // Both outlive the scene that was here before.
  Time::SetScale(1);
  // A SceneRoom connects again when it starts, so this has to run before one is added.
  Client::Main().Disconnect();

  AddCamera();
  const Stage stage{Scene::Add("World"), theme::Frame(theme::Root("Interface"), "Stage")};
  theme::Caption(stage.ui, "Title", TopLeft(24, 16, 720, 40), {title}, theme::kTitle.Left());
  theme::Caption(stage.ui, "Hint", TopLeft(24, 56, 1000, 32), {hint}, theme::kNote.Left());
  theme::TextButton(stage.ui, "Restart", TopRight(24, 24, 160, 48), {"Restart"}, theme::kQuiet,
                    theme::Call(stage.world.Add<RestartScene>(), &RestartScene::Restart));
  return stage;
}

SceneObject& AddSlab(SceneObject& parent, const std::string& name, const Rect& area, Color color) {
  SceneObject& slab = parent.AddChild(name);
  // The area is in the parent's space. Its size goes to the sprite and not to the object's scale,
  // which is why SizeOf can read it back for a collider.
  slab.transform().SetLocalPosition(area.Center());
  auto& sprite = slab.Add<SpriteRenderer>();
  sprite.size = area.Size();
  sprite.tint = color;
  sprite.sortingOrder = -1;
  return slab;
}

SceneObject& AddPoolBall(SceneObject& parent, const std::string& name, int number, Vector3 position,
                         float radius) {
  SceneObject& ball = parent.AddChild(name);
  ball.transform().SetLocalPosition(position);
  auto& sphere = ball.Add<SphereRenderer>();
  sphere.radius = radius;
  sphere.material = Material::Create(Color::kWhite, Sprites::Find(fmt::format("ball_skin_{}", number)));
  return ball;
}

std::array<SceneObject*, 4> AddBed(SceneObject& world) {
  AddSlab(world, "Cloth", kStageBed, kClothColor);
  const Rect outer = kStageBed.Grown(kRailWidth);
  const auto rail = [&](const char* name, const Rect& area) {
    return &AddSlab(world, name, area, kRailColor);
  };
  // The side rails take the full outer height and the other two the full outer width, so they
  // overlap at the corners and leave no gap there for a ball.
  return {rail("Left rail", {outer.x, outer.y, kRailWidth, outer.height}),
          rail("Right rail", {kStageBed.Max().x, outer.y, kRailWidth, outer.height}),
          rail("Bottom rail", {outer.x, outer.y, outer.width, kRailWidth}),
          rail("Top rail", {outer.x, kStageBed.Max().y, outer.width, kRailWidth})};
}

// The renderer isn't checked for null, so this is only for objects that have one, as those from
// AddSlab do.
Vector2 SizeOf(const SceneObject& slab) { return slab.Get<SpriteRenderer>()->size; }

void AddSolidBed(SceneObject& world) {
  for (SceneObject* rail : AddBed(world)) rail->Add<BoxCollider>().size = {SizeOf(*rail), 4};
}

void AddReadout(const Stage& stage, std::function<std::string()> text) {
  Label& label = theme::Value(stage.ui, "Readout", BottomLeft(24, 24, 880, 48), theme::kBody.Left());
  // The script sits on the label's own object, so the captured reference can't outlive the label.
  // The function must not be empty, as calling an empty std::function throws.
  label.object().Add<Script>().eachFrame = [&label, text = std::move(text)] { label.SetText(text()); };
}

bool IsWorldPressed() { return Input::PointerWentDown() && !Widgets::HasPointer(); }

// Needs a main camera, which BuildStage provides.
Vector2 PointerInWorld() { return Camera::Main()->ScreenToWorldPoint(Input::PointerPosition()).XY(); }

void JoinSceneRoom(const Stage& stage) {
  stage.world.Add<SceneRoom>();
  AddRoomReadout(stage);
}

void AddRoomReadout(const Stage& stage) {
  AddReadout(stage, [] {
    // Asked for anew in each frame, since there is no room until the join is done.
    const rooms::Room* room = Client::Main().CurrentRoom();
    return room ? fmt::format("Players in the room: {}", room->PlayerCount()) : "Not in a room";
  });
}

}  // namespace lumen
