#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/box_base.h"
#include "platform/scene/scene.h"

// What the screens of boxes and minigames have in common.
namespace lumen {

class BoxesManager;
class Grid;
class Label;
class ScrollView;
class UICueSmallDetails;
struct ItemBox;

BoxesManager& PlayerBoxes();
// Whether this very record is in the profile, which every login replaces.
bool IsHeld(const std::shared_ptr<ItemBox>& box);

// The catalogue's definition of that name, or else of that type, or else one without sprites and rules.
BoxBase BoxDefinition(const std::optional<std::string>& name, BoxType type);
std::optional<ItemChance> FirstRule(const BoxBase& base, Itemtype type);
// "Harbour Club Bronze Box", or in Persian the kind first.
std::string BoxTitle(const std::optional<std::string>& name, BoxType type);
// "2h : 5m".
std::string UnlockTimeText(float seconds);

// Shows the label only for a count above 0.
void ShowSmallCount(Label& label, int count);
// For a list that has just been filled. The wait outlasts the list's screen.
void ResetScrollAfter(float seconds, const Ref<ScrollView>& scroll);

// The counters on the tabs that the wheel, the scratch card and the boxes page share.
struct MinigameCounters {
  void ShowMinigameCounts() const;

  Ref<Label> miniSpinCountLbl, miniScratchCountLbl, miniBoxesCountLbl;
};

// Fills a grid with the cues whose pieces a rule can give.
void ListCuesOfRule(const ItemChance& rule, std::vector<Ref<UICueSmallDetails>>& cards,
                    const Template<UICueSmallDetails>& prefab, Grid& grid, bool capitalizesType);

}  // namespace lumen
