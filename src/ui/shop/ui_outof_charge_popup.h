#pragma once

#include <memory>
#include "platform/scene/component.h"
#include "ui/shop/cue_view.h"

namespace lumen {

class Label;
class PlayTween;
class UILabelCounter;

// Offers to recharge the cue during a match.
class UIOutofChargePopup : public Component {
 public:
  void Show(const std::shared_ptr<CueParameters>& shown);
  // Switching it on also recharges, when the player can pay.
  void ToggleAutoCharge();
  // Pays in coins, whatever currency the cue's level names.
  void ChargeAndUse();
  void Close();

  std::shared_ptr<CueParameters> cue;
  Ref<UILabelCounter> coinCount;
  CueStatBars stats;
  Ref<Label> prizeLbl, chargeCountLbl;
  Ref<Sprite> prizeIcon, cueIcon;
  Ref<ProgressBar> chargeSlider;
  Ref<Picture> cueDownloadedIcon;
  Ref<PlayTween> autoChargeToggle;
  Color chargedCueInfoColor{0, 1, 0, 1};
  Color DechargedCueInfoColor{1, 1, 1, 1};
};

}  // namespace lumen
