/*
 * Small operations on a scene object, its transform and its descendants.
 */
#include "servicelib/transform_extensions.h"

#include "platform/scene/scene_object.h"

namespace lumen::Velora::TransformExtensions {

void DestroyChildrens(const Ref<SceneObject>& object) { object->DestroyChildren(); }

void SetLayers(const Ref<SceneObject>& object, int layer) {
  object->layer = layer;
  // The recursion carries the layer down to every descendant, not just the direct children.
  for (SceneObject* child : object->Children()) SetLayers(child, layer);
}

void SetParentReset(const Ref<SceneObject>& object, const Ref<SceneObject>& parent) {
  object->SetParent(parent.get());
  // Local values are relative to the parent, so resetting after the change places the object at
  // the new parent's origin.
  Reset(object);
}

void Reset(const Ref<SceneObject>& object) {
  Transform& transform = object->transform();
  transform.SetLocalPosition({});
  transform.SetLocalEulerAngles({});
  transform.SetLocalScale(Vector3::kOne);
}

}  // namespace lumen::Velora::TransformExtensions
