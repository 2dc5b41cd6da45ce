#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/transform.h"

namespace lumen {

class Component;

// One bit for each of the 32 layers.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }

enum class Hidden { skip, include };

// A node of the scene: a name, a transform, children and components. The scene owns it; make one with
// Scene::Add or AddChild, and keep it in a Ref. "Scene order" is depth first, parents before children.
class SceneObject final : public Referable {
 public:
  ~SceneObject();

  std::string name;
  std::string tag;
  // 0 to 31. A new child starts on its parent's layer.
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The object's own switch. It shows only if all its ancestors are active too.
  bool IsActive() const { return active_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Null at the top of the scene.
  SceneObject* Parent() const { return parent_; }
  // Moves the object to the end of the new parent's children. Its local transform stays as it is.
  void SetParent(SceneObject* parent);
  // Also changes the local transform, so that the object stays where it is in the world.
  void SetParentKeepingPose(SceneObject* parent);
  bool IsWithin(const SceneObject& ancestor) const;
  // The names from the top of the scene, joined by "/".
  std::string Path() const;

  SceneObject& AddChild(std::string childName);
  // Do not add, move or reparent children while looping over this list.
  const std::vector<SceneObject*>& Children() const { return children_; }
  // The first descendant of that name in scene order, hidden or not.
  SceneObject* Find(std::string_view descendantName) const;
  int SiblingIndex() const;
  // An index beyond the end makes it the last.
  void SetSiblingIndex(int index);

  // The object stays usable until the end of the frame; then it goes with all that is below it.
  void Destroy();
  void DestroyChildren();
  bool IsBeingDestroyed() const { return doomed_; }
  // Only for an object at the top of the scene.
  void KeepAcrossScenes() { persistent_ = true; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(component);
    return *component;
  }

  const std::vector<Component*>& Components() const { return components_; }

  // The look-ups take a component class or any interface of one, and find disabled components too.
  template <class T>
  T* Get() const {
    for (Component* component : components_) {
      if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetAll() const {
    return OfType<T>(components_);
  }

  // On this object or its nearest ancestor.
  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  // On this object and below it, in scene order. Descendants that are switched off are skipped by default.
  template <class T>
  std::vector<T*> GetAllInChildren(Hidden hidden = Hidden::skip) const {
    std::vector<Component*> components;
    CollectComponents(hidden, components);
    return OfType<T>(components);
  }

  template <class T>
  T* GetInChildren(Hidden hidden = Hidden::skip) const {
    const std::vector<T*> found = GetAllInChildren<T>(hidden);
    return found.empty() ? nullptr : found.front();
  }

 private:
  friend class Scene;

  SceneObject(std::string name, SceneObject* parent);

  template <class T>
  static std::vector<T*> OfType(const std::vector<Component*>& components) {
    std::vector<T*> found;
    for (Component* component : components) {
      if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
  }

  // Takes ownership.
  void Attach(Component* component);
  void CollectComponents(Hidden hidden, std::vector<Component*>& components) const;
  std::vector<SceneObject*>& Siblings() const;
  void RefreshActivity();
  void SpreadActivity(std::vector<Component*>& affected);

  Transform transform_{*this};
  SceneObject* parent_;
  // Both lists own their elements.
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool doomed_ = false;
  bool persistent_ = false;
};

}  // namespace lumen
