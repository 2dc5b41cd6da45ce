#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumen::Velora::Utils {

// Calls `onStart` at once, and `onLoadComplete` when the scene is loaded and current. `host` must survive the
// load.
void LoadSceneAsync(const std::string& name, const Ref<Component>& host, Scene::LoadMode mode,
                    std::function<void()> onStart, std::function<void()> onLoadComplete);
// For a scene that is not loaded, `onDone` never runs.
void UnLoadSceneAsync(const std::string& name, const Ref<Component>& host, std::function<void()> onDone);

}  // namespace lumen::Velora::Utils
