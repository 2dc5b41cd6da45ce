#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace lumen {

// A scene load under way. It happens at the end of a frame, once activation is allowed.
struct SceneLoad {
  bool allowActivation = true;
  // Holds at 0.9 while activation is not allowed.
  float progress = 0;
  bool isDone = false;
};

// The process's one tree of objects, and the named builders that fill it. Main thread only.
class Scene {
 public:
  enum class LoadMode { replace, additive };

  // A new object at the top of the scene.
  static SceneObject& Add(std::string name);
  static const std::vector<SceneObject*>& Roots() { return RootList(); }

  // Runs code that adds components and wires their fields. When the outermost Build ends, they all get
  // OnCreate, in the order in which they were added, and then OnEnable.
  static void Build(const std::function<void()>& build);
  static bool IsBuilding();

  // The first object of that name in scene order, hidden or not.
  static SceneObject* Find(std::string_view name);

  // The components of a class or interface in scene order, disabled ones included.
  template <class T>
  static std::vector<T*> FindAll(Hidden hidden = Hidden::skip) {
    return SceneObject::OfType<T>(AllComponents(hidden));
  }

  template <class T>
  static T* FindFirst(Hidden hidden = Hidden::skip) {
    const std::vector<T*> found = FindAll<T>(hidden);
    return found.empty() ? nullptr : found.front();
  }

  // The live components in scene order. The list is a snapshot whose pointers hold until the frame ends.
  static std::shared_ptr<const std::vector<Component*>> LiveComponents();
  // Changes whenever that list would, so that whatever is derived from it can be cached.
  static uint64_t Revision();

  static void Register(std::string name, std::function<void()> build);
  // In the order of registration, which gives each scene its index.
  static std::vector<std::string> Names();
  static const std::string& CurrentName();
  // Throws std::invalid_argument for an unknown name.
  static std::shared_ptr<SceneLoad> Load(std::string_view name, LoadMode mode = LoadMode::replace);
  // Loads at once. Not for use inside a frame.
  static void LoadNow(std::string_view name, LoadMode mode = LoadMode::replace);

  static bool IsLoaded(std::string_view name);
  // Makes a scene that was loaded beside others the current one.
  static void SetCurrent(std::string_view name);
  // Destroys, at the end of the frame, what that scene's builder put at the top of the tree.
  static void Unload(std::string_view name);

  // Destroys every object at once, those kept across scenes too. Not for use inside a frame.
  static void Clear();

 private:
  friend class Component;
  friend class FrameLoop;
  friend class SceneObject;

  static std::vector<SceneObject*>& RootList();
  static std::vector<Component*> AllComponents(Hidden hidden);
  static void NoteChange();
  static void Introduce(Component& component);
  static void DestroyLater(SceneObject& object);
  static void DestroyLater(Component& component);
  static void DestroyPending();
  static void DestroyNow(SceneObject& object);
  static void FinishLoads();
};

// Builds one more copy of something under a parent, and returns its main component or object.
template <class T>
using Template = std::function<T&(SceneObject& parent)>;

template <class T>
T& Instantiate(const Template<T>& make, SceneObject& parent) {
  T* made = nullptr;
  Scene::Build([&] { made = &make(parent); });
  return *made;
}

}  // namespace lumen
