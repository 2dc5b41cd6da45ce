#pragma once

#include <vector>

#include "device/cue_effects.h"
#include "platform/core/ref.h"

namespace lumen {

class Camera;
class Cue;
class GameManager;
class PlayerController;
class SceneObject;

// What the screens and the cue manager take from the table.
struct TableScene {
  Ref<PlayerController> controller;
  Ref<Camera> camera;
  Ref<Cue> cueModel;
  std::vector<CueEffects> cueEffects;
};

// Builds the table with its balls, cue, guide, drag areas, cameras and fixed-point world, inside a
// Scene::Build. Wires the game manager's table fields, and all of the controller's but the on-screen
// controls. The table is drawn only while the controller is enabled; `table_plan::OnCanvas` says where.
TableScene BuildTable(GameManager& game);
// How many particle systems BuildTable makes.
int ParticleSystemsOfTable();
// The same, under `table`: an empty, unmoved object among the scene's roots.
TableScene BuildTable(GameManager& game, SceneObject& table);

}  // namespace lumen
