#pragma once

// The developers' scenes, which only `pool --scene NAME` opens. docs/prototypes.md says what each is for.

namespace lumen {

void RegisterPrototypeScenes();

// The game, with the debug consoles over it.
void BuildConsolesScene();

// physics_scenes.cpp
void BuildBallPhysicsScene();
void BuildReplayScene();
void BuildMoverScene();
void BuildShooterScene();
void BuildAddForceScene();

// room_scenes.cpp
void BuildSharedShotScene();
void BuildSharedInputScene();
void BuildSharedObjectScene();
void BuildCharactersScene();

// widgets_scene.cpp
void BuildWidgetsScene();

}  // namespace lumen
