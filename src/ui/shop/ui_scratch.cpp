/*
 * Switches the scratch card's page between its start, win and try-again views. Init, ShowWin and
 * ShowTryAgain all go through ShowView, which leaves one view active and refreshes the minigame
 * counts.
 */
#include "ui/shop/ui_scratch.h"

#include "device/audio_manager.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "ui/text/in_language.h"

namespace lumen {

void UIScratch::Init(const std::string& maxWin, int scrarchCount) {
  maxWinCountLbl->SetText(maxWin);
  ShowScratchCount(scrarchCount);
  ShowView(startDetailsRoot);
}

void UIScratch::ShowScratchCount(int count) {
  scratchCountLbl->SetText(SpeaksPersian() ? std::to_string(count) + " کارت شانس"
                                           : "Scratchers: " + std::to_string(count));
}

void UIScratch::ShowWin(const std::string& winCount) {
  winCountLbl->SetText(winCount);
  ShowView(winDetailsRoot);
  AudioManager::instance->ScratchWin();
}

void UIScratch::ShowTryAgain() {
  ShowView(tryAginRoot);
  // Follows ShowView, so the tween plays on an object that is already active.
  tryAginRoot->Get<PlayTween>()->PlayForward();
  AudioManager::instance->ScratchLose();
}

void UIScratch::ShowView(const Ref<SceneObject>& shown) {
  for (const auto& view : {startDetailsRoot, winDetailsRoot, tryAginRoot}) view->SetActive(view == shown);
  ShowMinigameCounts();
}

void UIScratch::Close() { object().SetActive(false); }

}  // namespace lumen
