/*
 * Keeps the object tree consistent as objects are made, moved, switched and destroyed. An object
 * enters its parent's list, or the roots, in its constructor and leaves it in its destructor.
 * Switching or moving runs RefreshActivity, which updates the cached flags of the subtree and then
 * lets the affected components react. Destroy only queues the object with the scene.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumen {

SceneObject::SceneObject(std::string name, SceneObject* parent) : name(std::move(name)), parent_(parent) {
  if (parent) {
    layer = parent->layer;
    activeInHierarchy_ = parent->activeInHierarchy_;
  }
  Siblings().push_back(this);
}

// Each deleted child erases itself from children_, which ends the first loop. Children and
// components go last first.
SceneObject::~SceneObject() {
  while (!children_.empty()) delete children_.back();
  while (!components_.empty()) {
    const std::unique_ptr<Component> last(components_.back());
    // Popped before the deletion at the end of the block, so a component's destructor no longer
    // finds itself listed.
    components_.pop_back();
  }
  std::erase(Siblings(), this);
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : Scene::RootList();
}

void SceneObject::SetActive(bool active) {
  active_ = active;
  RefreshActivity();
}

// All flags change before any callback runs, so that a callback sees the finished hierarchy.
void SceneObject::RefreshActivity() {
  std::vector<Component*> affected;
  SpreadActivity(affected);
  if (!activeInHierarchy_) {
    for (Component* component : affected) component->StopAllRoutines();
  }
  for (Component* component : affected) component->RefreshLiveness();
}

void SceneObject::SpreadActivity(std::vector<Component*>& affected) {
  const bool active = active_ && (!parent_ || parent_->activeInHierarchy_);
  // Below an inactive parent, switching a child on yields true && false, the same as before, so
  // its subtree is left alone.
  if (active == std::exchange(activeInHierarchy_, active)) return;
  affected.insert(affected.end(), components_.begin(), components_.end());
  for (SceneObject* child : children_) child->SpreadActivity(affected);
}

void SceneObject::SetParent(SceneObject* parent) {
  if (parent == parent_) return;
  // IsWithin counts the object itself too. A cycle would send Path and IsWithin into endless
  // recursion.
  if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot become its own descendant");
  // Siblings follows parent_, so the order matters: leave the old list, change the parent, join
  // the new one.
  std::erase(Siblings(), this);
  parent_ = parent;
  Siblings().push_back(this);
  Scene::NoteChange();
  RefreshActivity();
}

void SceneObject::SetParentKeepingPose(SceneObject* parent) {
  const Vector3 position = transform_.Position();
  const Quaternion rotation = transform_.Rotation();
  const Vector3 scale = transform_.WorldScale();
  SetParent(parent);
  transform_.SetPosition(position);
  transform_.SetRotation(rotation);
  const Vector3 inherited = parent ? parent->transform_.WorldScale() : Vector3::kOne;
  // A world scale of 6 below 2 gives 3; below 0 it stays 6, to avoid dividing by zero.
  const auto own = [](float total, float above) { return above == 0 ? total : total / above; };
  transform_.SetLocalScale({own(scale.x, inherited.x), own(scale.y, inherited.y), own(scale.z, inherited.z)});
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

SceneObject& SceneObject::AddChild(std::string childName) {
  return *new SceneObject(std::move(childName), this);
}

SceneObject* SceneObject::Find(std::string_view descendantName) const {
  for (SceneObject* child : children_) {
    if (SceneObject* found = child->name == descendantName ? child : child->Find(descendantName))
      return found;
  }
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // Positions count without the object: in A, B, C, moving A to 1 gives B, A, C, and 9 becomes 2,
  // the end.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
  Scene::NoteChange();
}

void SceneObject::Destroy() {
  if (!std::exchange(doomed_, true)) Scene::DestroyLater(*this);
}

void SceneObject::DestroyChildren() {
  for (SceneObject* child : children_) child->Destroy();
}

void SceneObject::Attach(Component* component) {
  component->object_ = this;
  components_.push_back(component);
  // Comes last, since it may create the component at once, which needs its object.
  Scene::Introduce(*component);
}

void SceneObject::CollectComponents(Hidden hidden, std::vector<Component*>& components) const {
  // The object's own switch is not tested, so a search from an inactive object still finds its own
  // components.
  components.insert(components.end(), components_.begin(), components_.end());
  for (const SceneObject* child : children_) {
    if (child->active_ || hidden == Hidden::include) child->CollectComponents(hidden, components);
  }
}

}  // namespace lumen
