#pragma once

#include "platform/core/ref.h"

namespace lumen {

class SceneObject;

// Helpers for an object's place in the hierarchy.
namespace Velora::TransformExtensions {

// The children are still there, and still counted, until the end of the frame.
void DestroyChildrens(const Ref<SceneObject>& object);
// Sets the layer of the object and of everything below it.
void SetLayers(const Ref<SceneObject>& object, int layer);
void SetParentReset(const Ref<SceneObject>& object, const Ref<SceneObject>& parent);
// Puts the object at its parent's origin, unturned and unscaled.
void Reset(const Ref<SceneObject>& object);

}  // namespace Velora::TransformExtensions

namespace TransformExtensions = Velora::TransformExtensions;

}  // namespace lumen
