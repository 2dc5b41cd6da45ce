/*
 * Looks up box definitions and rules, turns them into texts, and fills the counters, cue lists and
 * scroll views that several screens share. A screen typically takes a `BoxBase`, picks a rule from
 * it with `FirstRule`, and hands a rule to `ListCuesOfRule`. The helpers keep no state of their
 * own: they read the singletons of the shop, the game and the shell, which must exist before a
 * call.
 */
#include "ui/shop/box_view.h"

#include <algorithm>

#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/shop.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_cue_small_details.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {

BoxesManager& PlayerBoxes() { return *Shop::instance->BoxesManager; }

bool IsHeld(const std::shared_ptr<ItemBox>& box) {
  // Shared pointers are compared, not contents, so another record with equal data does not count
  // as held.
  return std::ranges::count(PlayerBoxes().MyBoxes(), box) > 0;
}

BoxBase BoxDefinition(const std::optional<std::string>& name, BoxType type) {
  if (const auto named = PlayerBoxes().GetBase(name.value_or(""))) return *named;
  return PlayerBoxes().GetBase(type).value_or(BoxBase{});
}

std::optional<ItemChance> FirstRule(const BoxBase& base, Itemtype type) {
  const auto rule = std::ranges::find(base.Items, type, &ItemChance::type);
  // The rule is copied out, so the result stays valid after `base` is gone.
  return rule == base.Items.end() ? std::nullopt : std::optional(*rule);
}

std::string BoxTitle(const std::optional<std::string>& name, BoxType type) {
  if (SpeaksPersian()) return "جعبه " + KindName(type) + " " + name.value_or("");
  return name.value_or("") + " " + StringExtentions::ToUpperFirst(EnumName(type)) + " Box";
}

std::string UnlockTimeText(float seconds) { return Clock::TimeFromSeconds(seconds, false, false); }

void ShowSmallCount(Label& label, int count) {
  // The text is set even when the label is hidden: 3 shows "3", while 0 hides the label.
  label.object().SetActive(count > 0);
  label.SetText(std::to_string(count));
}

void ResetScrollAfter(float seconds, const Ref<ScrollView>& scroll) {
  MonoExtentions::Wait(UIManager::instance, seconds, [scroll] {
    // The wait belongs to the shell, so the scroll view may be gone when it ends.
    if (scroll) scroll->ResetPosition();
  });
}

void MinigameCounters::ShowMinigameCounts() const {
  const Data& data = GameManager::instance->profile->data;
  ShowSmallCount(*miniSpinCountLbl, data.spinCount);
  ShowSmallCount(*miniScratchCountLbl, data.scratchCount);
  ShowSmallCount(*miniBoxesCountLbl, PlayerBoxes().AllBuyableBoxesCount());
}

void ListCuesOfRule(const ItemChance& rule, std::vector<Ref<UICueSmallDetails>>& cards,
                    const Template<UICueSmallDetails>& prefab, Grid& grid, bool capitalizesType) {
  FillCards(cards, prefab, grid, GameManager::Config().GetCueList(rule.targetCueCollection, rule.level),
            [capitalizesType](UICueSmallDetails& card, const std::shared_ptr<CueParameters>& cue) {
              const std::string type = EnumName(cue->type);
              // Persian always takes `KindName`; in other languages `capitalizesType` chooses
              // between that and the bare enum name.
              card.Init(cue->icon, cue->name,
                        SpeaksPersian() || capitalizesType ? KindName(cue->type) : type);
            });
}

}  // namespace lumen
