#include "support/looks.h"

#include "platform/widgets/label.h"
#include "platform/widgets/widget_root.h"

namespace lumen::test {

std::vector<std::string> CrampedTexts() {
  constexpr float kSmallestFont = 15;
  constexpr float kLineSpacing = 6;
  std::vector<std::string> cramped;
  const auto labels = Widgets::VisibleLabels();
  for (auto first = labels.begin(); first != labels.end(); ++first) {
    if (first->item->DrawnFontSize() < kSmallestFont) cramped.push_back(first->item->Text());
    for (auto second = first + 1; second != labels.end(); ++second) {
      const Rect shared = first->rect.Intersection(second->rect);
      if (shared.width > 0 && shared.height > kLineSpacing * Widgets::PixelsPerUnit()) {
        cramped.push_back(first->item->Text() + " / " + second->item->Text());
      }
    }
  }
  return cramped;
}

}  // namespace lumen::test
