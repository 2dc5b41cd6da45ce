/*
 * Centres the object through a CenterOnChild among its parents or, without one, through the scroll
 * view of a clipping panel.
 */
#include "ui/widgets/ui_center_on_click.h"

#include "platform/widgets/panel.h"
#include "platform/widgets/scroll_view.h"

namespace lumen {

void UICenterOnClick::Center() {
  if (inActive) return;
  if (!center) center = object().GetInParents<CenterOnChild>();
  if (!panel) panel = object().GetInParents<Panel>();

  if (center) {
    // A disabled CenterOnChild still rules out the panel, so nothing scrolls then.
    if (center->IsEnabled()) center->CenterOn(object());
  } else if (panel && panel->clips) {
    if (auto* view = panel->object().Get<ScrollView>()) view->SpringTo(view->PositionCentering(object()));
  }
}

void UICenterOnClick::OnClick() {
  if (centerOnClick) Center();
}

}  // namespace lumen
