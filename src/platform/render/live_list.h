#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/scene.h"

namespace lumen {

// The live components of one class in scene order. The scene is searched again only after it has changed.
template <class T>
const std::vector<T*>& LiveList() {
  static std::vector<T*> list;
  static std::optional<std::uint64_t> revision;
  if (revision == Scene::Revision()) return list;
  revision = Scene::Revision();
  list.clear();
  for (const auto components = Scene::LiveComponents(); Component * component : *components) {
    if (T* match = dynamic_cast<T*>(component)) list.push_back(match);
  }
  return list;
}

}  // namespace lumen
