#pragma once

namespace lumen {

// The scene that the game starts in.
inline constexpr const char* kGameScene = "Game";

// Makes every scene known to `Scene::Load`. The game's own has index 0.
void RegisterScenes();

// The managers, the table and every screen.
void BuildGameScene();

}  // namespace lumen
