#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Picture;
class ProgressBar;
class Sprite;
class TweenColor;
class Widget;
struct Mode;
struct Player;

// One seat's panel on the match page: who plays, their clocks, and the balls that they have left to pot.
class UIIPlayer : public Component {
 public:
  void Init(const std::shared_ptr<Player>& seat, const std::shared_ptr<Mode>& mode);

  // Fills the turn bar and dims the panel.
  void ResetTimer();
  // Lights the panel; `f` is the share of the turn that is left.
  void SetTurnTimer(float f);
  void SetGameTimer(int seconds);

  void SetBalls();
  void AddBall(int index, const std::string& sprite);
  void RemoveBall(int index);

  void OpenUIPofile();

  Ref<Sprite> avatar;
  Ref<Picture> downloadedAvatar;
  Ref<Label> name;
  Ref<Sprite> rankIcon;
  Ref<Label> rank;
  Ref<SceneObject> ballsRoot;
  std::vector<Ref<Sprite>> balls;
  float dimValue = 0.6f;
  std::vector<std::string> solidIcons, stripIcons;  // From the 1, and from the 9.
  std::string eightIcon;
  Ref<ProgressBar> timer;
  Ref<SceneObject> overallTimerToot;
  Ref<Label> overallTimerLbl;
  Ref<TweenColor> overallTimerTween;
  Ref<Widget> dim;  // The panel's own widget when empty.
  std::shared_ptr<Player> player;

 private:
  void ShowBalls(const std::vector<std::string>& sprites);
};

}  // namespace lumen
