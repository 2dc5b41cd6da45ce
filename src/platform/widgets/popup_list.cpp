/*
 * Holds one chosen text and offers others in a menu that opens on a click. Opening shows the menu,
 * sizes it and rebuilds its rows; clicking a row closes the menu and stores that row's text. The
 * choice is kept as text, not as an index, so it need not be in the list.
 */
#include "platform/widgets/popup_list.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

constexpr float kMenuGap = 4;

}  // namespace

void PopupList::SetValue(std::string value) {
  const bool changed = value != value_;
  value_ = std::move(value);
  if (label) label->SetText(value_);
  if (changed) onChange();
}

int PopupList::Index() const {
  const auto found = std::ranges::find(items, value_);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void PopupList::Select(int index) {
  if (index >= 0 && index < std::ssize(items)) SetValue(items[index]);
}

void PopupList::Open() {
  if (items.empty()) return;
  menu->object().SetActive(true);
  // The menu gets its height before the rows are filled, because scrolling to the chosen row
  // depends on the view's size.
  PlaceMenu();
  FillRows();
}

void PopupList::Close() {
  if (menu) menu->object().SetActive(false);
}

bool PopupList::IsOpen() const { return menu && menu->object().IsActive(); }

void PopupList::OnClick() {
  if (IsEnabled()) Open();
}

void PopupList::FillRows() {
  grid->object().DestroyChildren();
  const SceneObject* chosenRow = nullptr;
  Scene::Build([&] {
    for (const std::string& item : items) {
      Button& row = makeRow(item, item == value_);
      if (item == value_) chosenRow = &row.object();
      // The text is captured by copy, since the handler runs long after the loop's reference has
      // ended.
      row.onClick.Add(this, [this, item] {
        // Closes first, so that onChange handlers find the menu shut.
        Close();
        SetValue(item);
      });
    }
  });
  grid->Reposition();
  scroll->ResetPosition();
  if (chosenRow) scroll->MoveTo(scroll->PositionCentering(*chosenRow));
}

void PopupList::PlaceMenu() {
  const auto rows = static_cast<float>(std::min<std::size_t>(items.size(), visibleRows));
  // The part of the menu's height outside the scroll view. With a frame of 10, rows 30 high and 10
  // items of which 6 show, the menu is 190 high.
  const float frame = menu->Height() - scroll->object().Get<Widget>()->Height();
  const float height = rows * grid->cellHeight + frame;
  const Widget& field = *object().GetInParents<Widget>();
  const bool fitsBelow = field.ScreenRect().y / Widgets::PixelsPerUnit() >= height + kMenuGap;
  // Measured from the field's opposite edge, so it includes the field's own height: under a field
  // 40 high, the menu starts 44 below the field's top.
  const float distance = field.Height() + kMenuGap;
  menu->SetPlace(fitsBelow ? AcrossTop(distance, height) : AcrossBottom(distance, height));
}

}  // namespace lumen
