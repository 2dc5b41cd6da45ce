#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ScrollView;
class Sprite;
class UICueSmallDetails;
class UITweenProgress;
class Widget;
struct CueParameters;
struct Mode;

// Opens practice, or searches for a match in that mode. False when the player cannot pay its fee and was
// offered that currency instead.
bool StartMode(const std::shared_ptr<Mode>& mode);

// The card of one mode: its stakes, rule, trophy and locks, with side views of its rules and its rewards.
class UIModeOptions : public Component {
 public:
  using SelectCallback = std::function<void(const std::shared_ptr<Mode>&)>;

  // With a callback, a press chooses the mode in place of starting it.
  void Init(std::shared_ptr<Mode> shown, SelectCallback onChosen = {});
  // Whether the player's rank allows the mode.
  bool IsOpen() const;
  void OnLobbyChanged();

  // The card's press. It does nothing while a lock shows.
  void SetMode();
  void SetModeOptions();

  void ShowModeRules();
  void ShowModeRewards();
  void CloseSideViews();
  void GenerateUnlocksCueList();
  // The cues whose pieces the mode's victory boxes hold.
  std::vector<std::shared_ptr<CueParameters>> UnlockableCues() const;

  bool initialOnStart = false;
  std::shared_ptr<Mode> mode;
  SelectCallback onSelect;

  Ref<Widget> bg;
  Ref<Sprite> bgIcon, prizeIcon, feePrizeIcon;
  Ref<Label> modeTitleLbl, modeBaseRuleLbl, prizeCountLbl, enterFeeLbl, onlinePlayersLbl;
  Ref<SceneObject> normalModeRoot, selectiveModeRoot;  // The second is for a card whose bet is chosen.

  Ref<SceneObject> trophy;
  Ref<Sprite> trophyIcon;
  Ref<Label> ringNoticeLbl, ringProgressTileLbl;
  Ref<UITweenProgress> ringProgress;

  Ref<SceneObject> lockIcon, proMemberlockIcon;  // Both optional.
  Ref<Label> loclLevelLbl;

  Ref<SceneObject> rulesRoot;
  Ref<Grid> ruleGrid;
  Ref<ScrollView> ruleScroll;
  Ref<Label> ruleTitleLbl, noticeRuleTitle, noticeRuleLbl, winRuleLbl, loseRuleLbl, foulNoticeLbl;
  Ref<Widget> foulTitleLbl;

  Ref<SceneObject> rewardsRoot;
  Ref<Label> rewardTiteLbl;
  Ref<Grid> prizesGrid, unlockGrid;
  Ref<ScrollView> prizesScroll, unlockScroll;
  Template<Sprite> prizePrefab;
  Template<UICueSmallDetails> cuePrefab;
  std::vector<Ref<Sprite>> generatedPrizes;
  std::vector<Ref<UICueSmallDetails>> generatedCues;

 protected:
  void OnStart() override;

 private:
  bool IsNineBall() const;
  void ShowTrophy();
  void ShowStakes();
  void ShowLocks();
  void ShowPlayersOnline(int count);
  // A list is measured once its rows have their texts.
  void LayOutSoon(const Ref<Grid>& grid, const Ref<ScrollView>& scroll);
};

}  // namespace lumen
