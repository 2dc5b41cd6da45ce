#include "ui/text/localizer.h"

#include "platform/scene/scene.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// Rows made at run time bring labels that may be destroyed again.
void DropDestroyed(std::vector<Ref<SceneObject>>& labels) {
  std::erase_if(labels, [](const Ref<SceneObject>& label) { return !label; });
}

void Show(std::vector<Ref<SceneObject>>& labels, bool shown) {
  DropDestroyed(labels);
  for (const Ref<SceneObject>& label : labels) label->SetActive(shown);
}

void Append(std::vector<Ref<SceneObject>>& labels, SceneObject& label, bool shown) {
  if (labels.size() == labels.capacity()) DropDestroyed(labels);
  labels.emplace_back(label);
  label.SetActive(shown);
}

}  // namespace

Ref<Localizer> Localizer::Instance() {
  // While a scene is being built, its localizer has not registered itself yet.
  if (!mInstance) mInstance = Scene::FindFirst<Localizer>(Hidden::include);
  if (!mInstance) mInstance = Scene::Add("Localizer").Add<Localizer>();
  return mInstance;
}

void Localizer::ChangeLaguege(Languege lan, bool save) {
  Show(engLabels, lan != Languege::fa);
  Show(faLabels, lan == Languege::fa);
  languege = lan;
  if (const Ref<GameManager> game = GameManager::instance) {
    game->options.languege = lan;
    if (save) game->options.Save();
  }
  OnChange(lan);
}

void Localizer::AddLabels(SceneObject& english, SceneObject& persian) {
  Append(engLabels, english, languege != Languege::fa);
  Append(faLabels, persian, languege == Languege::fa);
}

}  // namespace lumen
