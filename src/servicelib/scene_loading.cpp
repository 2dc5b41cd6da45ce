/*
 * Starts loading and unloading scenes, and reports the end of each through a routine on the host.
 */
#include "servicelib/scene_loading.h"

#include "servicelib/routines.h"

namespace lumen::Velora::Utils {
namespace {

// Objects are destroyed after the routines that wait for the end of the frame.
Routine AfterDestruction(std::function<void()> onDone) {
  co_await EndOfFrame();
  co_await NextFrame();
  onDone();
}

}  // namespace

void LoadSceneAsync(const std::string& name, const Ref<Component>& host, Scene::LoadMode mode,
                    std::function<void()> onStart, std::function<void()> onLoadComplete) {
  // The load is requested here, before `onStart` runs in the routine below.
  const std::shared_ptr<SceneLoad> load = Scene::Load(name, mode);
  const auto onDone = [name, onLoadComplete] {
    Scene::SetCurrent(name);
    onLoadComplete();
  };
  // The test holds a share of the load, which keeps the object alive for as long as the routine
  // polls it.
  host->Start(Async([load] { return load->isDone; }, std::move(onStart), onDone));
}

void UnLoadSceneAsync(const std::string& name, const Ref<Component>& host, std::function<void()> onDone) {
  if (!Scene::IsLoaded(name)) return;
  Scene::Unload(name);
  host->Start(AfterDestruction(std::move(onDone)));
}

}  // namespace lumen::Velora::Utils
