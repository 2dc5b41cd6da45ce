#pragma once

#include <memory>

#include "platform/math/vector.h"

namespace lumen {

class BoxCollider;
class SceneObject;
class Texture;
class TexturePainter;
class Widget;

// Covers `card` with a foil that the pointer rubs away. Add it after the cells, so that it is drawn over
// them.
TexturePainter& BuildScratchFoil(Widget& card, std::shared_ptr<Texture> foil);

// Makes the middle of a cell's object the place whose rubbing reveals the cell. It starts switched off.
BoxCollider& AddScratchSpot(SceneObject& cell, Vector2 size);

}  // namespace lumen
