#pragma once

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

// Lines for the debug GUI, in its pixels. Call them from OnDebugGui.
namespace lumen::Drawing {

void DrawLine(Vector2 pointA, Vector2 pointB, Color color = Color::kWhite, float width = 1);
void DrawLine(Vector2 pointA, Vector2 pointB, float width);
// From the rectangle's origin to its opposite corner.
void DrawLine(const Rect& rect, Color color = Color::kWhite, float width = 1);
void DrawLine(const Rect& rect, float width);

}  // namespace lumen::Drawing
