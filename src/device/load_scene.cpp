/*
 * Loads a scene additively in a coroutine, holding back its activation until the data is in, then
 * hides the loading object.
 */
#include "device/load_scene.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/scene.h"

namespace lumen {
namespace {

// Where a load stops while its activation is held back.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void LoadScene::StartLoading() {
  if (loadOnStart) Start(Load());
}

Routine LoadScene::Load() {
  const std::string name = sceneName.empty() ? Scene::Names().at(sceneIndex) : sceneName;
  const std::shared_ptr<SceneLoad> load = Scene::Load(name, Scene::LoadMode::additive);
  load->allowActivation = false;
  // Waits on progress and not on isDone, which cannot come true while activation is held back.
  while (load->progress < kLoadedProgress) {
    Log::Info(FloatText(load->progress));
    co_await NextFrame();
  }
  load->allowActivation = true;
  while (!load->isDone) co_await NextFrame();
  // Runs only after isDone, so the loading object stays up during the switch.
  disableOnLoad->SetActive(false);
}

}  // namespace lumen
