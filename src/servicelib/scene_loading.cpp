#include "servicelib/scene_loading.h"

#include "platform/scene/time.h"
#include "servicelib/routines.h"

namespace lumen::Velora::Utils {

void LoadSceneAsync(const std::string& name, const Ref<Component>& host, Scene::LoadMode mode,
                    std::function<void()> onStart, std::function<void()> onLoadComplete) {
  const std::shared_ptr<SceneLoad> load = Scene::Load(name, mode);
  const auto onDone = [name, onLoadComplete] {
    Scene::SetCurrent(name);
    onLoadComplete();
  };
  host->Start(Async([load] { return load->isDone; }, std::move(onStart), onDone));
}

void UnLoadSceneAsync(const std::string& name, const Ref<Component>& host, std::function<void()> onDone) {
  if (!Scene::IsLoaded(name)) return;
  Scene::Unload(name);
  const auto hasFrameEnded = [frame = Time::FrameCount()] { return Time::FrameCount() > frame; };
  host->Start(Async(hasFrameEnded, {}, std::move(onDone)));
}

}  // namespace lumen::Velora::Utils
