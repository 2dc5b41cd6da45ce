/*
 * Holds the scene's shared state and changes it in ordered steps. New components reach Introduce
 * and get their first callbacks when the outermost Build ends. Destruction and loads requested
 * during a frame only join queues, which DestroyPending and FinishLoads work through later.
 * LiveComponents caches its list until NoteChange drops it.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

struct NamedScene {
  std::string name;
  std::function<void()> build;
};

// The status is shared with the caller of Load, who can hold back activation through it or watch
// the progress.
struct PendingLoad {
  std::string name;
  Scene::LoadMode mode;
  std::shared_ptr<SceneLoad> status;
};

struct SceneState {
  std::vector<SceneObject*> roots;
  std::shared_ptr<const std::vector<Component*>> live;
  uint64_t revision = 0;

  // The components of the Build under way; null outside one.
  std::vector<Component*>* building = nullptr;
  std::vector<Ref<SceneObject>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;

  std::vector<NamedScene> scenes;
  std::vector<PendingLoad> loads;
  std::string currentName;
  std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> loadedRoots;
};

// Never destroyed: components may not outlive other static objects.
SceneState& State() {
  static auto* state = new SceneState;
  return *state;
}

const NamedScene& SceneNamed(std::string_view name) {
  for (const NamedScene& scene : State().scenes) {
    if (scene.name == name) return scene;
  }
  throw std::invalid_argument(
      fmt::format("unknown scene \"{}\"; known are: {}", name, Join(Scene::Names(), ", ")));
}

}  // namespace

std::vector<SceneObject*>& Scene::RootList() { return State().roots; }

SceneObject& Scene::Add(std::string name) { return *new SceneObject(std::move(name), nullptr); }

void Scene::Build(const std::function<void()>& build) {
  // Components of an inner Build join the outer list and wait with it.
  if (State().building) return build();

  std::vector<Component*> added;
  State().building = &added;
  try {
    build();
  } catch (...) {
    State().building = nullptr;
    throw;
  }
  // Cleared before the callbacks, so that a component which one of them adds is created at once,
  // by a Build of its own.
  State().building = nullptr;
  for (Component* component : added) component->Create();
  for (Component* component : added) component->RefreshLiveness();
}

bool Scene::IsBuilding() { return State().building != nullptr; }

// Outside a Build this opens one for the single component, which is then created before the call
// returns.
void Scene::Introduce(Component& component) {
  Build([&] { State().building->push_back(&component); });
}

SceneObject* Scene::Find(std::string_view name) {
  for (SceneObject* root : Roots()) {
    if (SceneObject* found = root->name == name ? root : root->Find(name)) return found;
  }
  return nullptr;
}

std::vector<Component*> Scene::AllComponents(Hidden hidden) {
  std::vector<Component*> components;
  for (const SceneObject* root : Roots()) {
    if (root->IsActive() || hidden == Hidden::include) root->CollectComponents(hidden, components);
  }
  return components;
}

std::shared_ptr<const std::vector<Component*>> Scene::LiveComponents() {
  if (!State().live) {
    std::vector<Component*> components = AllComponents(Hidden::skip);
    std::erase_if(components, [](const Component* component) { return !component->IsLive(); });
    State().live = std::make_shared<const std::vector<Component*>>(std::move(components));
  }
  return State().live;
}

uint64_t Scene::Revision() { return State().revision; }

void Scene::NoteChange() {
  // Holders of the old list keep it; the next LiveComponents builds a new one.
  State().live.reset();
  ++State().revision;
}

void Scene::DestroyLater(SceneObject& object) { State().doomedObjects.emplace_back(object); }

void Scene::DestroyLater(Component& component) { State().doomedComponents.emplace_back(component); }

void Scene::DestroyPending() {
  SceneState& state = State();
  // The callbacks of what is destroyed may doom more.
  while (!state.doomedObjects.empty() || !state.doomedComponents.empty()) {
    // Taking the whole queue leaves an empty one for what the callbacks doom, so the list being
    // looped over stays unchanged.
    for (const Ref<Component>& component : std::exchange(state.doomedComponents, {})) {
      if (!component) continue;
      component->Retire();
      // Taken off the list first, or the object's destructor would delete it a second time.
      std::erase(component->object().components_, component.get());
      delete component.get();
    }
    for (const Ref<SceneObject>& object : std::exchange(state.doomedObjects, {})) {
      if (object) DestroyNow(*object);
    }
  }
}

// Repeats until a pass meets no unretired component: if retiring two adds a third, the second pass
// retires that one and the third pass is the last. Deletion waits, so callbacks still find the
// whole subtree.
void Scene::DestroyNow(SceneObject& object) {
  // A callback may add components below the object, and those must retire too.
  for (bool retiredAny = true; std::exchange(retiredAny, false);) {
    for (Component* component : object.GetAllInChildren<Component>(Hidden::include)) {
      retiredAny |= !component->retired_;
      component->Retire();
    }
  }
  delete &object;
}

void Scene::Clear() {
  State().loads.clear();
  State().loadedRoots.clear();
  while (!Roots().empty()) {
    for (SceneObject* root : Roots()) root->Destroy();
    DestroyPending();
  }
}

void Scene::Register(std::string name, std::function<void()> build) {
  // A name registered again moves to the end: A, B, A leaves B, A, which changes their indexes.
  std::erase_if(State().scenes, [&](const NamedScene& scene) { return scene.name == name; });
  State().scenes.push_back({std::move(name), std::move(build)});
}

std::vector<std::string> Scene::Names() {
  std::vector<std::string> names;
  for (const NamedScene& scene : State().scenes) names.push_back(scene.name);
  return names;
}

const std::string& Scene::CurrentName() { return State().currentName; }

std::shared_ptr<SceneLoad> Scene::Load(std::string_view name, LoadMode mode) {
  State().loads.push_back({SceneNamed(name).name, mode, std::make_shared<SceneLoad>()});
  return State().loads.back().status;
}

void Scene::LoadNow(std::string_view name, LoadMode mode) {
  // A copy, since callbacks or the builder may call Register, which changes the list that the
  // reference points into.
  const NamedScene scene = SceneNamed(name);
  if (mode == LoadMode::replace) {
    for (SceneObject* root : Roots()) {
      if (!root->persistent_) root->Destroy();
    }
    DestroyPending();
    State().currentName = scene.name;
    State().loadedRoots.clear();
  }
  Build([&] {
    // With A and B before and A, B and C after, only C is recorded. The entry arises even if the
    // builder adds no root, so IsLoaded then answers true.
    const std::vector<SceneObject*> earlier = Roots();
    scene.build();
    std::ranges::copy_if(Roots(), std::back_inserter(State().loadedRoots[scene.name]),
                         [&](SceneObject* root) { return std::ranges::count(earlier, root) == 0; });
  });
}

bool Scene::IsLoaded(std::string_view name) { return State().loadedRoots.contains(name); }

void Scene::SetCurrent(std::string_view name) { State().currentName = SceneNamed(name).name; }

void Scene::Unload(std::string_view name) {
  const auto scene = State().loadedRoots.find(name);
  if (scene == State().loadedRoots.end()) return;
  for (const Ref<SceneObject>& root : scene->second) {
    if (root && !root->persistent_) root->Destroy();
  }
  // Forgotten at once, so IsLoaded is false while the objects live on until the end of the frame.
  State().loadedRoots.erase(scene);
}

void Scene::FinishLoads() {
  constexpr float kReadyToActivate = 0.9f;
  // Loads requested by a builder land in the new list and wait for the next call.
  for (PendingLoad& load : std::exchange(State().loads, {})) {
    if (load.status->allowActivation) {
      Guarded("Loading a scene", [&] { LoadNow(load.name, load.mode); });
      *load.status = {.progress = 1, .isDone = true};
    } else {
      load.status->progress = kReadyToActivate;
      State().loads.push_back(std::move(load));
    }
  }
}

}  // namespace lumen
