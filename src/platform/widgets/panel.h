#pragma once

#include "platform/scene/component.h"

namespace lumen {

// A layer of the interface: everything below its object is drawn by sorting order, then depth, then tree
// order. A panel never sinks under the panel that it stands in, so one that only clips needs no depth.
class Panel : public Component {
 public:
  // Its own depth, or that of an enclosing panel when that is higher.
  int DrawnDepth() const;

  int sortingOrder = 0;
  int depth = 0;
  float alpha = 1;
  // Cuts drawing and input to the rectangle of the widget on the same object.
  bool clips = false;
  // Reaches outside the panels that clip it, as an open drop-down list must.
  bool escapesClipping = false;
};

}  // namespace lumen
