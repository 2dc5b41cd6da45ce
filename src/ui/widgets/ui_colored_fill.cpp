/*
 * Blends, in each frame, the two listed colours that lie on either side of the widget's fill.
 */
#include "ui/widgets/ui_colored_fill.h"

#include "platform/widgets/widget.h"

namespace lumen {

void UIColoredFill::OnStart() { widget = object().Get<Widget>(); }

void UIColoredFill::OnFrame() {
  if (!widget || colors.empty()) return;
  // With three colours a fill of 0.75 gives 1.5, halfway from the second to the third.
  const float position = Clamp01(widget->fillAmount) * static_cast<float>(colors.size() - 1);
  const auto below = static_cast<std::size_t>(position);
  const float beyond = position - std::floor(position);
  widget->color = below + 1 < colors.size() ? Lerp(colors[below], colors[below + 1], beyond) : colors.back();
}

}  // namespace lumen
