#pragma once

// Hints on how an editor should present a field. They have no effect on the running game.

#include <string>
#include <vector>

#include "platform/math/rect.h"

namespace lumen {

// An enumeration whose values combine as flags.
struct EnumFlagsAttribute {};

// A list of entries.
struct ListAttribute {};

// A text that names a sprite.
struct SpriteSelectorAttribute {};

// A record shown in columns, or on a coloured background.
struct CustomTypeAttribute {
  enum class Type { column, background };
  enum class Color { white, gray, black, green, yellow, red, cyne };

  Type type = Type::column;
  std::vector<std::string> columns{};
  float leftGap = 50;
  float gap = 100;
  Rect size{};
  Color bgColor = Color::white;
  float transparent = 0;
};

}  // namespace lumen
