#pragma once

#include <memory>
#include <vector>
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class PlayTween;
class ScrollView;
class UICue;
struct CueParameters;

// Fills a list with folded cue cards, reusing those of `pool`.
void FillCueCards(std::vector<Ref<UICue>>& pool, const Template<UICue>& make, Grid& grid,
                  const std::vector<std::shared_ptr<CueParameters>>& cues, bool justOwned,
                  bool isOpponentCues);
// Makes `me` the card in use, and has the one before it offer its cue again.
void PassCueInUse(Ref<UICue>& lastUsed, const Ref<UICue>& me);

// The popup with another player's cues.
class UICueList : public Component {
 public:
  using CueList = std::vector<std::shared_ptr<CueParameters>>;

  void ShowCues(const CueList& cues);
  void InitialIngameCuesList(bool justOwned, const CueList& list, bool isOpponentCues);
  void CloseCurrentCue();
  void SetCurrentCue(const Ref<UICue>& me, bool use);
  void Close();

  Ref<PlayTween> tween;
  Template<UICue> cuePrefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<UICue>> generatedCues;
  Ref<UICue> currentCue;  // The card touched last.
  Ref<UICue> lastUsedCue;
};

}  // namespace lumen
