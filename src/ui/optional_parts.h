#pragma once

// The shell reaches into every screen, but a scene may be built with only some of them. These calls pass over
// a part that is not there.

#include <utility>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "ui/screen_part.h"

namespace lumen {

template <class Part, class Method, class... Args>
void Tell(const Ref<Part>& part, Method method, Args&&... args) {
  if (part) ((*part).*method)(std::forward<Args>(args)...);
}

// A part built later reaches the screen: the call is not lost.
template <class Part, class Method, class... Args>
void Tell(const OnDemand<Part>& part, Method method, Args&&... args) {
  Tell(part.Reach(), method, std::forward<Args>(args)...);
}

inline void Activate(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void Activate(const Ref<Component>& component, bool active) {
  if (component) component->object().SetActive(active);
}

// Hiding a screen that is not built changes nothing: its part hides it when it builds it.
template <class T>
void Activate(const OnDemand<T>& screen, bool active) {
  if (active) return Activate(screen.Reach(), true);
  Activate(screen.Built(), false);
}

template <class... Parts>
void Deactivate(const Parts&... parts) {
  (Activate(parts, false), ...);
}

}  // namespace lumen
