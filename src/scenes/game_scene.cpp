#include "platform/scene/scene.h"
#include "scenes/scenes.h"

namespace lumen {

void BuildGameScene() {}

}  // namespace lumen
