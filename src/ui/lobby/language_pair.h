#pragma once

#include "platform/core/ref.h"
#include "platform/scene/scene_object.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"

namespace lumen {

// Of a text's two objects or labels, shows the one in the player's language; or neither, without `shown`.
template <class Part>
void ShowInPlayersLanguage(const Ref<Part>& english, const Ref<Part>& persian, bool shown = true) {
  const bool isFarsi = GameManager::instance->IsFarsi();
  Activate(english, shown && !isFarsi);
  Activate(persian, shown && isFarsi);
}

}  // namespace lumen
