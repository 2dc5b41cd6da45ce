#pragma once

// The steps of BuildTable, one source file each.

#include <string>

#include "platform/scene/scene_object.h"
#include "scenes/table/table_scene.h"

namespace lumen {

// The cushions, pockets and spots.
void BuildTableBody(SceneObject& table, PlayerController& controller);
// Gives the path along which balls roll to their slots.
std::vector<Ref<SceneObject>> BuildTray(SceneObject& table, PlayerController& controller);
// The room, cloth, rails, fittings and tray as they are seen.
void BuildTableLook(SceneObject& table, GameManager& game);
void BuildBalls(SceneObject& table, PlayerController& controller,
                const std::vector<Ref<SceneObject>>& trayPath);
// The cue and its guide lines.
void BuildCue(SceneObject& table, TableScene& scene);

SceneObject& AddPart(SceneObject& parent, std::string name, Vector3 position, int layer);

}  // namespace lumen
