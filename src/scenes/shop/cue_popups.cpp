// The popups that show cues outside the shop.

#include "match/hud.h"
#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "ui/shop/ui_cue_list.h"
#include "ui/shop/ui_outof_charge_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {

namespace {

using theme::Call;

// Builds three popups: the cue list for use during a match, a second cue list with its own
// controller, and the notice that a cue is out of charge. Each builder makes its popup, binds the
// close button and publishes the result through scene.ui or its hud, which must therefore exist
// beforehand. The match list is handed to UIManager in separate parts, while the other two are run
// by a component on the popup's root.
constexpr Vector2 kListPopupSize{kCueCardWidth + 64, 656};
const theme::Text kCuesTitle{"Cues", "چوب‌ها"};

// With 16 taken off each side, the list is still 32 wider than a cue card, because the popup is 64
// wider. The 80 at the top leaves room for the title and the coin balance.
theme::ListParts AddCueList(const theme::PopupParts& popup) {
  return theme::List(popup, "Cues", Fill(16, 80, 16, 16));
}

UILabelCounter& AddCoinBalance(theme::Parent card, const Place& place) {
  return theme::MoneyPill(card, "Coins", place, "coin").value.object().Add<UILabelCounter>();
}

void BuildMatchCueList(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto popup = theme::Popup(scene.popups, "MatchCueList", kCuesTitle, kListPopupSize);
  // This popup has no component of its own, so a lambda does the closing. It keeps the close
  // action by value because popup is a local that is gone by the time of a tap.
  theme::CloseButton(popup, [close = theme::Close(popup)] {
    close();
    ReleaseTable();
  });
  // Joins the shared list of coin counters, whereas the out-of-charge popup keeps its counter in a
  // field of its own.
  ui.coinCountLbls.emplace_back(AddCoinBalance(popup, TopLeft(32, 18, 200, 44)));
  const auto list = AddCueList(popup);
  ui.ingameCueList = popup.tween;
  ui.cueListGridIngame = list.grid;
  ui.cueListScrollIngame = list.scroll;
  ui.hud->cueList = popup.root;
  scene.AddPage(popup.root, {});
}

// Unlike the other two popups, this one is not registered with AddPage; it is reached through
// cueListPopup.
void BuildOthersCueList(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "CueListPopup", kCuesTitle, kListPopupSize);
  UICueList& cues = popup.root.Add<UICueList>();
  theme::CloseButton(popup, Call(cues, &UICueList::Close));
  const auto list = AddCueList(popup);
  cues.tween = popup.tween;
  // Stores the function, not a card: no cue is built here, and the list makes its rows by calling
  // it.
  cues.cuePrefab = BuildCueCard;
  cues.grid = list.grid;
  cues.scroll = list.scroll;
  scene.ui.cueListPopup = cues;
}

// Fills the well with the picture, stats, charge and switch. The component must already be on the
// popup, because its fields are written here and the switch is bound to it.
void BuildEmptyCue(UIOutofChargePopup& charge, theme::Parent card) {
  Box& well = theme::Well(card, "Cue", AcrossTop(88, 208, 32));
  charge.cueIcon = theme::Icon(well, "Icon", Top(0, 24, 608, 30));
  charge.cueDownloadedIcon = theme::Photo(well, "Photo", Top(0, 24, 608, 30));
  charge.stats = shop_parts::AddStatBars(shop_parts::StatTable(well, BottomLeft(24, 16, 288, 120), 18),
                                         shop_parts::kChargedColor);
  charge.chargedCueInfoColor = shop_parts::kChargedColor;
  charge.DechargedCueInfoColor = shop_parts::kDischargedColor;

  theme::Caption(well, "ChargeTitle", BottomRight(208, 96, 88, 32), {"Charge", "شارژ"}, theme::kBody.Left());
  charge.chargeSlider = theme::Bar(well, "Charge", BottomRight(24, 98, 176, 28), theme::kTeal);
  charge.chargeCountLbl = theme::Value(charge.chargeSlider, "Count", Fill(), theme::kSmall.Sized(18));
  theme::Caption(well, "AutoTitle", BottomRight(120, 34, 176, 32), {"Auto recharge", "شارژ خودکار"},
                 theme::kBody.Left());
  charge.autoChargeToggle = theme::Switch(well, "AutoCharge", BottomRight(20, 28, 80, 44),
                                          Call(charge, &UIOutofChargePopup::ToggleAutoCharge));
}

// The component is added first, since the close button, the switch and the pay button all bind to
// it. The pay button has an empty caption because its word and price are placed on it separately.
void BuildOutOfCharge(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "OutOfCharge",
                                  {"Your cue is out of charge", "شارژ چوب تمام شده است"}, {720, 408});
  auto& charge = popup.root.Add<UIOutofChargePopup>();
  theme::CloseButton(popup, Call(charge, &UIOutofChargePopup::Close));
  BuildEmptyCue(charge, popup);
  charge.coinCount = AddCoinBalance(popup, BottomLeft(32, 34, 200, 44));

  Button& pay = theme::TextButton(popup, "ChargeAndUse", BottomRight(32, 28, 320, theme::kButtonHeight), {},
                                  theme::kGo, Call(charge, &UIOutofChargePopup::ChargeAndUse));
  theme::Caption(pay, "Word", Left(24, 0, 168, 36), {"Recharge", "شارژ کن"}, theme::kTitle.Sized(24).Left());
  const auto price =
      theme::Price(pay, "Price", Right(24, 0, 112, 36), "coin", theme::kTitle.Sized(24).Right());
  charge.prizeLbl = price.value;
  charge.prizeIcon = price.icon;
  scene.ui.hud->outOfChargePopup = charge;
  scene.AddPage(popup.root, {});
}

}  // namespace

void BuildCuePopups(const GameScene& scene) {
  BuildMatchCueList(scene);
  BuildOthersCueList(scene);
  BuildOutOfCharge(scene);
}

}  // namespace lumen
