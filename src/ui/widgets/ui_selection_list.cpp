/*
 * Steps and lookups all end in Select, which keeps the position, the title, the count and the
 * widgets in agreement. A lookup takes the first match and turns it into a position.
 */
#include "ui/widgets/ui_selection_list.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace lumen {

void UISelectionList::Select(int position) {
  const int size = static_cast<int>(selections.size());
  const bool inside = position >= 0 && position < size;
  if (size == 0 || (!inside && !rotate)) return;

  // With three entries, position 3 gives 0 and -1 gives 2. Positions further out also land on the
  // nearest wrap, so 7 gives 0.
  index = inside ? position : position < 0 ? size - 1 : 0;
  const Selection& selection = selections[index];
  value = selection.title;
  count = selection.count;
  titleLbl->SetText(selection.title);
  if (icon) icon->SetSpriteName(selection.icon);
}

void UISelectionList::SelectByTitle(const std::string& title) {
  SelectMatch(std::ranges::find_if(
      selections, [&](const Selection& entry) { return EqualsIgnoreCase(entry.title, title); }));
}

void UISelectionList::SelectByValue(int v) {
  SelectMatch(std::ranges::find(selections, v, &Selection::count));
}

void UISelectionList::SelectMatch(std::vector<Selection>::const_iterator match) {
  // No match, or one with an empty title, leaves the selection as it was.
  if (match != selections.cend() && !match->title.empty())
    Select(static_cast<int>(match - selections.cbegin()));
}

}  // namespace lumen
