/*
 * Registers the game's scene before the prototypes, which gives it index 0.
 */
#include "scenes/scenes.h"

#include "platform/scene/scene.h"
#include "scenes/prototypes/prototype_scenes.h"

namespace lumen {

void RegisterScenes() {
  Scene::Register(kGameScene, BuildGameScene);
  RegisterPrototypeScenes();
}

}  // namespace lumen
