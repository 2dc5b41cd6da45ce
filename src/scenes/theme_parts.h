#pragma once

// What the theme's own source files share. Screens use theme.h.

#include "scenes/theme.h"

namespace lumen::theme {

// As a radius, makes a pill or a disc.
inline constexpr float kRound = 1000;

template <class T>
T& Put(Parent parent, const std::string& name, const Place& place) {
  T& widget = parent.object().AddChild(name).Add<T>();
  widget.SetPlace(place);
  return widget;
}

inline std::string SpriteName(const std::string& shape, const Skin& skin) { return shape + "_" + skin.name; }

}  // namespace lumen::theme
