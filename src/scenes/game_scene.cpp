#include "scenes/device_objects.h"
#include "scenes/scenes.h"

namespace lumen {

void BuildGameScene() { BuildDeviceObjects(); }

}  // namespace lumen
