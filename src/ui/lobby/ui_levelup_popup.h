#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class PlayTween;
class Sprite;
struct Mode;

// Shows a new rank with its reward and, one after another, the modes that it opens. Then it closes itself.
class UILevelupPopup : public Component {
 public:
  using ModeList = std::vector<std::shared_ptr<Mode>>;

  void Show(int rank, int prize, CurrencyType prizeType, int vip, const ModeList& modes);
  // Shows mode number `openedModes`, and moves on after a while.
  void ShowOpenedModes(const ModeList& modes);

  Ref<Sprite> rankIcon, prizeIcon;
  Ref<Label> rankLbl, prizeLbl, vipLbl, openedModeName;
  Ref<SceneObject> lockRoot, levelupNotice;  // The second stands in for a mode without a name.
  std::string coinIcon, cashIcon;
  Ref<PlayTween> unlockTween;
  int autoCloseAfter = 3;  // Seconds for each mode.
  int openedModes = 0;

 private:
  RoutineHandle nextMode_;
};

}  // namespace lumen
