/*
 * Finds a panel's drawing depth as the highest among its own and those of the panels around it.
 */
#include "platform/widgets/panel.h"

#include <algorithm>

namespace lumen {

int Panel::DrawnDepth() const {
  const SceneObject* parent = object().Parent();
  const Panel* enclosing = parent ? parent->GetInParents<Panel>() : nullptr;
  return enclosing ? std::max(depth, enclosing->DrawnDepth()) : depth;
}

}  // namespace lumen
