/*
 * Keeps a copy of the trophy and shows its name, earned count and icon, faded to inActiveAlpha
 * when not active.
 */
#include "ui/lobby/ui_trophy.h"

#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace lumen {

void UITrophy::Init(const Trophy& shown, bool isActive) {
  trophy = shown;
  nameLbl->SetText(trophy.name);
  countLbl->SetText(std::to_string(trophy.earned));
  icon->SetSpriteName(trophy.icon);
  object().Get<Widget>()->SetAlpha(isActive ? 1 : inActiveAlpha);
}

}  // namespace lumen
