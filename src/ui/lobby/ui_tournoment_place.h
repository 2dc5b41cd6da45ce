#pragma once

#include <functional>
#include <memory>
#include <string>

#include "match/match_kinds.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Picture;
class PlayTween;
class Sprite;
class TweenAlpha;
class UIChat;
struct Match;
struct Mode;

// One match on the tournament's chart: its two players and a line on how it stands.
class UITournomentPlace : public Component {
 public:
  enum class Type { quarter, semi, final };

  // The widgets of one seat.
  struct PlayerUI {
    Ref<Sprite> avatarIcon;
    Ref<Picture> downloadedAvatarIcon;
    Ref<Label> nameLbl;
    Ref<Sprite> rankIcon;
    Ref<Label> rankLbl;
    Ref<UIChat> report;
    Ref<SceneObject> loseFg;
    Ref<PlayTween> winIcon;
  };

  void Init(const std::shared_ptr<Mode>& newMode, const std::shared_ptr<Match>& newMatch);
  void Clear();
  // Counts down in real seconds, also while the chart is hidden. Quitting the room calls it off.
  void SetReadyupTimer(float time, bool isRejoin, std::function<void()> onDone);
  void ShowMatchReport(TurnType turn, const std::string& report);
  // The state line from the match as this phone knows it: a stage, in progress, awaiting or the winner.
  void ShowState();

  Type type = Type::quarter;
  std::shared_ptr<Match> match;  // Both are null until the first tournament.
  std::shared_ptr<Mode> mode;
  Ref<Label> gameInfoLbl;
  Ref<TweenAlpha> borderTween;
  Ref<Sprite> matchPrizeIcon;  // Only the final has these two.
  Ref<Label> matchPrizeLbl;
  PlayerUI player1, player2;
  Color activeColor{1, 1, 1, 1};
  Color deactiveColor{0.5f, 0.5f, 0.5f, 1};
  Color winColor{1, 0.9216f, 0.0157f, 1};
  std::string coinIcon, cashIcon;

 private:
  void ShowPrize();
  void ShowWinner();
  void SetStateLine(const std::string& text, Color color);
};

}  // namespace lumen
