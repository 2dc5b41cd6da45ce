/*
 * Shows a new rank with its reward, then steps through the opened modes on a timer and hides
 * itself after the last. Show resets the index and starts the chain, in which each wait raises
 * openedModes and calls ShowOpenedModes again. Two modes at three seconds each keep it up for
 * about six.
 */
#include "ui/lobby/ui_levelup_popup.h"

#include "config/mode.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "ui/text/in_language.h"
#include "ui/widgets/rank_badge.h"

namespace lumen {

void UILevelupPopup::Show(int rank, int prize, CurrencyType prizeType, int vip, const ModeList& modes) {
  object().SetActive(true);
  ShowRank(rank, *rankIcon, *rankLbl);
  prizeLbl->SetText(std::to_string(prize));
  prizeIcon->SetSpriteName(prizeType == CurrencyType::cash ? cashIcon : coinIcon);
  vipLbl->SetText("+" + std::to_string(vip) + InPlayersLanguage(" VIP Point", " امتیاز VIP"));
  openedModes = 0;
  ShowOpenedModes(modes);
}

void UILevelupPopup::ShowOpenedModes(const ModeList& modes) {
  // A wait left from an earlier Show would otherwise run beside the new one, and both would raise
  // the index and skip modes.
  nextMode_.Stop();
  if (openedModes >= std::ssize(modes)) return object().SetActive(false);

  const std::string name = modes[openedModes]->name.value_or("");
  levelupNotice->SetActive(name.empty());
  lockRoot->SetActive(!name.empty());
  openedModeName->SetText(name);
  unlockTween->Restart();
  unlockTween->PlayForward();
  // The callback holds its own copy of the list, as the caller's may be gone by then.
  nextMode_ = MonoExtentions::Wait(this, static_cast<float>(autoCloseAfter), [this, modes] {
    ++openedModes;
    ShowOpenedModes(modes);
  });
}

}  // namespace lumen
