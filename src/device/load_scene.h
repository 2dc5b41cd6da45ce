#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace lumen {

class SceneObject;

// Loads another scene on top of the current one behind a loading screen.
class LoadScene : public Component {
 public:
  // Does nothing unless `loadOnStart` is set.
  void StartLoading();
  Routine Load();

  bool loadOnStart = false;
  std::string sceneName;
  int sceneIndex = 0;  // Used when the name is empty.
  Ref<SceneObject> disableOnLoad;
};

}  // namespace lumen
