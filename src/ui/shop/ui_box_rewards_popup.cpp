/*
 * Lists what a box can give: a row for each kind of reward that has one, and cards for the cues
 * that its upgrade rules cover. `Show` can be called again for another box, since it first hides
 * the rows and cards of the last one.
 */
#include "ui/shop/ui_box_rewards_popup.h"

#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/shop/ui_cue_small_details.h"

namespace lumen {
namespace {

constexpr float kScrollDelay = 0.01f;
constexpr std::size_t kMostCentredRules = 2;

void ShowInLanguage(const Ref<SceneObject>& english, const Ref<SceneObject>& persian, bool shown = true) {
  const bool isFarsi = GameManager::instance->IsFarsi();
  english->SetActive(shown && !isFarsi);
  persian->SetActive(shown && isFarsi);
}

void ShowRow(const UIBoxRewardsPopup::RewardRow& row, const ItemChance& rule) {
  row.root->SetActive(true);
  // The row shows the rule's maximum: 3 reads "3x" for an upgrade and "3" for other kinds.
  row.countLbl->SetText(std::to_string(rule.max) + (rule.type == Itemtype::upgrade ? "x" : ""));
  ShowInLanguage(row.titleEn, row.titleFa);
}

}  // namespace

void UIBoxRewardsPopup::Show(const BoxBase& boxBase) {
  object().SetActive(true);
  ShowInLanguage(titleEn, titleFa);
  ShowInLanguage(cuesTitleEn, cuesTitleFa);
  // This title appears only when the box has no upgrade rule, so no cue is listed.
  ShowInLanguage(noCueRewardTitleEn, noCueRewardTitleFa, !FirstRule(boxBase, Itemtype::upgrade));
  for (const auto& [type, row] : rows) Deactivate(row.root);
  // `FillCards` hides old cards too, but it does not run for a box without an upgrade rule.
  for (const auto& card : generatedCues) Deactivate(card);

  for (const ItemChance& rule : boxBase.Items) {
    if (rows.contains(rule.type)) ShowRow(rows.at(rule.type), rule);
    if (rule.type == Itemtype::upgrade) {
      ListCuesOfRule(rule, generatedCues, cuePrefab, *cuesGrid, /*capitalizesType=*/true);
    }
  }
  rewardsGrid->Reposition();
  // One or two rules are centred; from three on, the pivot moves to (0, 1).
  rewardsScroll->contentPivot =
      boxBase.Items.size() > kMostCentredRules ? Vector2{0, 1} : Vector2{0.5f, 0.5f};
  ResetScrollAfter(kScrollDelay, rewardsScroll);
  ResetScrollAfter(kScrollDelay, cuesScroll);
}

void UIBoxRewardsPopup::Close() { object().SetActive(false); }

}  // namespace lumen
