/*
 * Lists the active achievements as rows and counts the completed ones. Show filters the shared
 * list and passes it to Initial, which writes the count and leaves the rows to Generate. Both
 * languages' labels get their text, and only the player's own is shown.
 */
#include "ui/lobby/ui_achievements.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/achievements.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "ui/lobby/language_pair.h"
#include "ui/shop/card_pool.h"

namespace lumen {

void UIAchievementPrefab::Init(const std::shared_ptr<Achievement>& shown) {
  achievement = shown;
  icon->SetSpriteName(shown->icon.value_or(""));
  ShowInPlayersLanguage(nameLbl, nameLblFa);
  ShowInPlayersLanguage(titleLbl, titleLblFa);
  for (const Ref<Label>& label : {nameLbl, nameLblFa}) label->SetText(shown->Name());
  for (const Ref<Label>& label : {titleLbl, titleLblFa}) label->SetText(shown->Title());

  // An achievement of a single step has no bar. Where there is one, count is above 1, so the
  // division below never meets a zero: 3 of 10 gives 0.3.
  const bool isUnderWay = !shown->IsComplete() && shown->count > 1;
  Activate(progress, isUnderWay);
  if (isUnderWay) progress->SetValue(static_cast<float>(shown->earned) / static_cast<float>(shown->count));
  progressLbl->SetText(fmt::format("{}/{}", shown->earned, shown->count));
  completeIcon->SetActive(shown->IsComplete());
}

void UIAchievements::Show() {
  ShowInPlayersLanguage(titleEn, titleFa);
  object().SetActive(true);
  // A copy, since dropping the inactive ones must not shorten the shared list. They go before the
  // count, so "3/12" speaks of active ones alone.
  AchievementList listed = Achievements::instance->achivments;
  std::erase_if(listed, [](const auto& achievement) { return !achievement->active; });
  Initial(listed);
  scroll->ResetPosition();
}

void UIAchievements::Initial(const AchievementList& achievements) {
  const auto completed = std::ranges::count_if(achievements, &Achievement::IsComplete);
  completedCountLbl->SetText(fmt::format("{}/{}", completed, achievements.size()));
  Generate(achievements);
}

void UIAchievements::Generate(const AchievementList& list) {
  FillCards(generated, prefab, *grid, list,
            [](UIAchievementPrefab& row, const auto& achievement) { row.Init(achievement); });
}

void UIAchievements::Close() { object().SetActive(false); }

}  // namespace lumen
