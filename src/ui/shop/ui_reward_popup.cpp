/*
 * Lists rewards, one row for each. Show fills the rows before it activates the popup; each row
 * copies its reward, writes the labels and lights the icon of the reward's type. The sprite of the
 * box icon can come from the JSON text that the reward carries.
 */
#include "ui/shop/ui_reward_popup.h"

#include "platform/core/json.h"
#include "platform/render/sprites.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/shop/card_pool.h"

namespace lumen {
namespace {

// The wait between activating the popup and resetting its scroll.
constexpr float kScrollDelay = 0.1f;

}  // namespace

void UIRewardItem::Init(const Reward& shown) {
  reward = shown;
  ShowKind();
  titleLbl->SetText(StringExtentions::ToUpperFirst(reward.note));
  dateLbl->SetText(GameManager::instance->IsFarsi() ? reward.date : reward.date_gregorian);
  countLbl->SetText(std::to_string(reward.count));
  rankLbl->SetText(reward.name == "leaderboard" ? "#" + std::to_string(reward.place) : "#");
  for (int place = 0; const auto& medal : placesIcon) medal->SetActive(place++ == reward.place);
}

void UIRewardItem::ShowKind() {
  coinIcon->SetActive(reward.type == Itemtype::coin);
  cashIcon->SetActive(reward.type == Itemtype::cash);
  scratchIcon->SetActive(reward.type == Itemtype::scratch);
  spinIcon->SetActive(reward.type == Itemtype::spin);
  Activate(boxIcon, reward.type == Itemtype::box);

  const std::optional<Json> data = TryParseJson(reward.data);
  // The at() below relies on this check. Text that is no JSON, or that lacks the key, leaves the
  // sprite as it is.
  if (!data || !data->contains("box_type")) return;
  const std::string sprite = JsonText(data->at("box_type"));
  // A name without a sprite is passed over, so the icon keeps its picture.
  if (Sprites::Has(sprite)) boxIcon->SetSpriteName(sprite);
}

void UIRewardPopup::Show(const std::vector<Reward>& rewards) {
  FillCards(generated, itemPrefab, *grid, rewards,
            [](UIRewardItem& row, const Reward& reward) { row.Init(reward); });
  object().SetActive(true);
  ResetScrollAfter(kScrollDelay, scroll);
}

void UIRewardPopup::Close() { object().SetActive(false); }

}  // namespace lumen
