#pragma once

#include <compare>
#include <optional>
#include <vector>

#include "platform/math/rect.h"
#include "platform/render/affine.h"

namespace lumen {

class HitArea;
class Renderer;
class SceneObject;
class Widget;

// An object of a widget tree, with all that it inherits from the objects above it.
struct PlacedWidget {
  struct Order {
    int sortingOrder = 0;
    int panelDepth = 0;
    int panelNumber = 0;  // keeps the widgets of two panels of equal depth apart
    int depth = 0;

    auto operator<=>(const Order&) const = default;
  };

  // Any of them may be null. The widget may be disabled; the other two are not.
  Widget* widget = nullptr;
  HitArea* hitArea = nullptr;
  Renderer* renderer = nullptr;

  Affine toScreen;
  float alpha = 1;
  std::optional<Rect> clip;  // in screen pixels
  Order order;
};

// What shows of the tree below `root`, from the bottom up. The pointers hold until the frame ends.
std::vector<PlacedWidget> InDrawOrder(const SceneObject& root);
// The same into `list`, whose memory is used again.
void InDrawOrder(const SceneObject& root, std::vector<PlacedWidget>& list);

}  // namespace lumen
