/*
 * Finds labels that are hard to read, by their font size and by how far their rectangles overlap.
 * The visible labels are first narrowed to one part of the page, then each pair is compared once.
 */
#include "support/looks.h"

#include "platform/widgets/label.h"
#include "platform/widgets/widget_root.h"

namespace lumen::test {

namespace {

// Climbs from the label's own object through its parents, so the label's own name counts too.
bool LiesIn(const Label& label, const std::string& name) {
  for (const SceneObject* object = &label.object(); object; object = object->Parent()) {
    if (object->name == name) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> CrampedTexts(const std::string& within) {
  constexpr float kSmallestFont = 15;
  constexpr float kLineSpacing = 6;
  std::vector<std::string> cramped;
  auto labels = Widgets::VisibleLabels();
  std::erase_if(labels, [&within](const auto& label) {
    // The toast floats over whatever page is showing.
    return within.empty() ? LiesIn(*label.item, "AchievementToast") : !LiesIn(*label.item, within);
  });
  for (auto first = labels.begin(); first != labels.end(); ++first) {
    if (first->item->DrawnFontSize() < kSmallestFont) cramped.push_back(first->item->Text());
    for (auto second = first + 1; second != labels.end(); ++second) {
      const Rect shared = first->rect.Intersection(second->rect);
      // Boxes of neighbouring lines may overlap a little: at 2 pixels a unit, up to 12 pixels in
      // height are let through.
      if (shared.width > 0 && shared.height > kLineSpacing * Widgets::PixelsPerUnit()) {
        cramped.push_back(first->item->Text() + " / " + second->item->Text());
      }
    }
  }
  return cramped;
}

}  // namespace lumen::test
