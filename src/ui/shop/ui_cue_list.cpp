/*
 * Fills lists with folded cue cards and keeps track of two of them: the card touched last and the
 * card in use. Opening the popup folds the old current card before the pool is refilled, and its
 * HoldTable is matched by ReleaseTable in Close.
 */
#include "ui/shop/ui_cue_list.h"

#include "economy/cue_parameters.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "ui/optional_parts.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_cue.h"
#include "ui/widgets/ui_center_on_click.h"

namespace lumen {

void FillCueCards(std::vector<Ref<UICue>>& pool, const Template<UICue>& make, Grid& grid,
                  const UICueList::CueList& cues, bool justOwned, bool isOpponentCues) {
  FillCards(pool, make, grid, cues, [&](UICue& card, const std::shared_ptr<CueParameters>& cue) {
    card.Init(cue, grid, justOwned, isOpponentCues);
    card.Close();
  });
  if (!pool.empty()) pool.front()->object().Get<UICenterOnClick>()->inActive = true;
}

void PassCueInUse(Ref<UICue>& lastUsed, const Ref<UICue>& me) {
  // Cards are reused, so the old one may by now show a locked cue or an opponent's, which must not
  // get a Use button.
  if (lastUsed && lastUsed != me && lastUsed->parameters->isOpen && !lastUsed->isOpponentCue) {
    lastUsed->SetState(UICue::State::Use, false);
  }
  lastUsed = me;
}

void UICueList::ShowCues(const CueList& cues) { InitialIngameCuesList(false, cues, true); }

void UICueList::InitialIngameCuesList(bool justOwned, const CueList& list, bool isOpponentCues) {
  CloseCurrentCue();
  tween->PlayForward();
  FillCueCards(generatedCues, cuePrefab, *grid, list, justOwned, isOpponentCues);
  scroll->ResetPosition();
  HoldTable();
}

void UICueList::CloseCurrentCue() { Tell(currentCue, &UICue::CloseDetails); }

void UICueList::SetCurrentCue(const Ref<UICue>& me, bool use) {
  if (use) PassCueInUse(lastUsedCue, me);
  // Without this return, touching the current card again would hide its own details.
  if (currentCue == me) return;
  CloseCurrentCue();
  currentCue = me;
}

void UICueList::Close() {
  tween->PlayReverse();
  ReleaseTable();
}

}  // namespace lumen
