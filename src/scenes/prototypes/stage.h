#pragma once

// What the prototype scenes are made of.

#include <array>
#include <functional>
#include <string>

#include "platform/math/rect.h"
#include "platform/scene/scene.h"
#include "scenes/theme.h"

namespace lumen {

// The cloth that fits under the heading, in world units.
inline constexpr Rect kStageBed = Rect::Around({}, {16, 8});
// The room views of a prototype scene.
inline constexpr int kStageView = 100;
inline constexpr int kSecondStageView = 101;

struct Stage {
  SceneObject& world;
  Widget& ui;
};

// A camera, a heading and a restart button.
Stage BuildStage(const std::string& title, const std::string& hint);

SceneObject& AddSlab(SceneObject& parent, const std::string& name, const Rect& area, Color color);
SceneObject& AddPoolBall(SceneObject& parent, const std::string& name, int number, Vector3 position,
                         float radius = 0.5f);
// Draws the cloth, and gives the four rails around it, which have no colliders yet.
std::array<SceneObject*, 4> AddBed(SceneObject& world);
Vector2 SizeOf(const SceneObject& slab);
// A line at the foot of the screen that is rewritten every frame.
void AddReadout(const Stage& stage, std::function<std::string()> text);
// The bed with rails that float bodies bounce off.
void AddSolidBed(SceneObject& world);

// Whether the pointer went down in this frame, and not on a widget.
bool IsWorldPressed();
Vector2 PointerInWorld();

// The wiring that a prototype expects of its scene. The actions may capture whatever lives as long as this
// component does.
class Script : public Component {
 public:
  std::function<void()> eachFrame, eachStep;

 protected:
  void OnFrame() override {
    if (eachFrame) eachFrame();
  }
  void OnPhysicsStep() override {
    if (eachStep) eachStep();
  }
};

// Connects when the scene starts, and joins the room that is named like the scene.
void JoinSceneRoom(const Stage& stage);
// Shows how many players the room has.
void AddRoomReadout(const Stage& stage);

}  // namespace lumen
