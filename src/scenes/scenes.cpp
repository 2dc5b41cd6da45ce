#include "scenes/scenes.h"

#include "platform/scene/scene.h"

namespace lumen {

void RegisterScenes() { Scene::Register(kGameScene, BuildGameScene); }

}  // namespace lumen
