#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "ui/screen_part.h"

namespace lumen {

class Button;
class Label;
class PlayTween;
class Sprite;
class UIDragListener;
class UIOutofChargePopup;
class UISettings;
struct Mode;

// The overlay of the match page: the cue's charge, the ruler for fine aim, and the rack strip of 9-ball.
class HUD : public Component {
 public:
  void Initial();

  // `from` only names the caller.
  void ActiveLowChargeIcon(bool active, const std::string& from);
  void ShowFastChargePopup(int price, CurrencyType type);
  void CloseFastChargePopup();
  void FastRechargeCue();
  void ShowOutOfChargePopup();

  void SetActivateRuler(bool active);
  void ApplyRulerDrag();

  void InitialNineballMode(const std::shared_ptr<Mode>& mode);
  void SetNineBallsData();

  // The HUD lies on the match page's root from the launch on; what it shows is built with the page.
  OnDemand<SceneObject> menu;
  OnDemand<Button> chatBtn;
  // The cue cannot be turned while the object of either is active.
  OnDemand<UISettings> ingameSettings;  // Built when first opened.
  OnDemand<SceneObject> cueList;        // With the cue popups, when first used.

  OnDemand<SceneObject> lowCharegeIcon;
  OnDemand<Label> fastChargeLbl;
  OnDemand<Sprite> fastChargeIcon;
  OnDemand<PlayTween> fastChargeTween;            // Its object carries the offer's sound.
  OnDemand<UIOutofChargePopup> outOfChargePopup;  // With the cue popups.

  // Built with the table.
  OnDemand<SceneObject> ruler;         // Its play-tween hides it when played forward.
  OnDemand<UIDragListener> rulerDrag;  // Beside a hit area.
  float rulerModifire = 0.01f;         // Degrees for each unit of drag.

  OnDemand<SceneObject> eightBallRoot, nineBallRoot;
  OnDemand<Label> nineBallBetLbl;
  OnDemandValue<std::vector<Ref<Sprite>>> nineBalls;  // The balls 1 to 9.
  OnDemandValue<std::vector<Ref<SceneObject>>> nineBallsHighlights;

 private:
  RoutineHandle c_wait;
};

}  // namespace lumen
