// The main menu's bar of boxes, and the popups that a locked box leads to.

#include "platform/audio/audio_clip.h"
#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "scenes/shop/shop_parts.h"
#include "ui/shop/ui_box_slot_open_popup.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/text/reading_direction.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using namespace reward_parts;
using theme::Call;

// The height is also that of the bar and the distance it slides, so a change here moves those
// along.
constexpr Vector2 kSlotSize{170, 112};

TweenPosition& BuildUnlockIndicator(theme::Parent slot) {
  Sprite& badge = theme::Icon(slot, "UnlockIndicator", TopLeft(6, 6, 26, 26), "bar_gold");
  theme::Icon(badge, "Lock", Fill(4), "lock", theme::kGold.text);
  auto& bob = badge.object().Add<TweenPosition>();
  // The movement counts from where the badge sits, so the bob doesn't override its place in the
  // corner. Each way takes 0.6 seconds, a full bob 1.2.
  bob.relative = true;
  bob.to = {0, 8, 0};
  bob.duration = 0.6f;
  bob.style = Tween::Style::pingPong;
  bob.PlayForward();
  return bob;
}

// Serves as the bar's prefab. The parts for every state of a slot are made at once and partly
// share the same space; nothing is hidden here, so it is up to UIBoxesSlotItem to choose what
// shows.
UIBoxesSlotItem& BuildSlot(SceneObject& parent) {
  Box& well = theme::Well(parent, "Slot", Center(kSlotSize.x, kSlotSize.y), theme::kCardRadius);
  auto& slot = well.object().Add<UIBoxesSlotItem>();
  // The false is bound now, and a tap anywhere on the slot runs Open with it.
  theme::Tappable(well, Call(slot, &UIBoxesSlotItem::Open, false));

  Widget& empty = theme::Caption(well, "Empty", Fill(8), {"Empty slot", "جای خالی"},
                                 theme::kSmall.Colored(theme::kQuietColor.WithAlpha(0.6f)));
  slot.emptyNotice = empty.object();
  // Fills the slot and is added after the empty notice, so it covers that notice while it is
  // shown. The icon and the labels have to come later still, to lie on top of it.
  slot.fg = theme::Card(well, "Frame", Fill(), theme::kPlain);
  slot.normalColor = theme::kPanel.top;
  slot.activeColor = Color::Rgb(0x27529C);
  slot.readyColor = theme::kGo.bottom;
  slot.icon = theme::Icon(well, "Icon", Left(2, 2, 72, 72));
  slot.noticeLbl = theme::Value(well, "Notice", Fill(70, 12, 2, 12), theme::kHeading.Wrapped());
  slot.timerLbl = theme::Value(well, "Timer", TopRight(6, 24, 92, 30), theme::kHeading.Sized(20));
  slot.fastOpenPrizeLbl =
      theme::Value(well, "Price", TopRight(6, 58, 44, 30), theme::kMoney.Sized(22).Left());
  // A child of the price, so the two show and hide together. It hangs outside the label's left
  // edge: at -34 and 30 wide, it leaves a gap of 4 before the number.
  theme::Icon(slot.fastOpenPrizeLbl, "Cash", Left(-34, 0, 30, 30), "cash");
  slot.unlockIndicator = BuildUnlockIndicator(well);
  slot.openingSound = AudioClip::Find("box_opening");
  return slot;
}

void BuildBar(const GameScene& scene) {
  // The width fits four slots exactly: 4 * 170 + 3 * 8 = 704. A wider slot or another gap needs a
  // new width here.
  Grid& row = theme::Row(scene.frame, "BoxSlots", Bottom(0, 22, 704, kSlotSize.y), 8);
  Widget& strip = *row.object().Get<Widget>();
  PlayTween& leave = theme::Slide(strip, {0, 0}, {0, kSlotSize.y});
  Animate<TweenAlpha>(leave, strip, 1.0f, 0.0f, theme::kMoveSeconds);
  // Comes after both the slide and the fade are attached, so that it applies to both. The bar thus
  // starts out gone, with an alpha of 0, and appears when the tween is played backward.
  leave.JumpToEnd();

  auto& bar = row.object().Add<UIBoxesSlots>();
  bar.gridRoot = row;
  // Hands over the function itself. No slot exists until the bar calls it.
  bar.slotPrefab = BuildSlot;
  scene.ui.boxesSlots = bar;
}

UIExchangingPopup& BuildExchange(theme::Parent parent) {
  const auto popup = theme::Popup(parent, "ExchangePopup", {"Speed it up", "زودتر باز کن"}, {640, 440});
  auto& exchange = popup.root.Add<UIExchangingPopup>();
  theme::CloseButton(popup, Call(exchange, &UIExchangingPopup::Close));
  theme::Caption(popup, "Rate", AcrossTop(64, 28, 72),
                 {"Each cash takes an hour off", "هر اسکناس یک ساعت کم می‌کند"},
                 theme::kNote);
  exchange.boxIcon = theme::Icon(popup, "Box", TopLeft(48, 100, 168, 168));
  exchange.userCashLbl = theme::MoneyPill(popup, "CashLeft", TopLeft(48, 272, 168, 44), "cash").value;

  Box& clock = theme::Well(popup, "TimeLeft", TopRight(48, 128, 328, 72));
  theme::Icon(clock, "Clock", Left(20, 0, 32, 32), "clock", theme::kQuietColor);
  exchange.timerLbl = theme::Value(clock, "Time", Fill(60, 0, 24, 0), theme::kTitle);
  // Has to be assigned before the next statement, which dereferences it.
  exchange.updateTween = clock.object().Add<PlayTween>();
  // The curve goes up and back within one run: 0 at the start, 1 halfway and 0 at the end. The
  // time swells to 1.2 times its size and is back at its own after 0.25 seconds, so no second
  // tween is needed to shrink it.
  Animate<TweenScale>(*exchange.updateTween, *exchange.timerLbl, Vector3::kOne, Vector3{1.2f, 1.2f, 1}, 0.25f,
                      0, [](float t) { return 4 * t * (1 - t); });

  Widget& amount = theme::Frame(popup, "Amount", TopRight(48, 232, 328, 64));
  // Both buttons run ModifyTime and differ only in the bound step, -1 or 1. Limits on the amount
  // are not set here, so they are a matter for UIExchangingPopup.
  theme::IconButton(amount, "Less", Left(0, 0, 64, 64), "minus",
                    Call(exchange, &UIExchangingPopup::ModifyTime, -1), theme::kQuiet);
  theme::IconButton(amount, "Add", Right(0, 0, 64, 64), "plus",
                    Call(exchange, &UIExchangingPopup::ModifyTime, 1), theme::kSky);
  exchange.counterLbl = theme::Price(amount, "Spent", Center(184, 56), "cash", theme::kMoney.Sized(36)).value;
  theme::ButtonRow(popup, {{{"Confirm", "تایید"}, theme::kGo, Call(exchange, &UIExchangingPopup::Confirm)}});
  return exchange;
}

// Built inside the box popup, so that it lies over it. The popup gets no title of its own; the
// owner fills the two labels below instead.
void BuildCueList(UIBoxSlotOpenPopup& owner) {
  const auto popup = theme::Popup(owner, "BoxCuesPopup", {}, {768, 480});
  owner.cueDetailsPopup = popup.root;
  theme::CloseButton(popup, theme::Close(popup));
  // The English and the Persian title have the same place, so they would overlap if both were
  // shown with text.
  owner.cuesListTitleLblEn = theme::Value(popup, "TitleEn", AcrossTop(20, 44, 72), theme::kTitle);
  owner.cuesListTitleLblFa = theme::Value(popup, "TitleFa", AcrossTop(20, 44, 72), theme::kTitle);
  const auto notice =
      shop_parts::TwinText(popup, "Notice", AcrossTop(64, 28, 72),
                           {"It can hold pieces of these cues",
                            "قطعه‌های این چوب‌ها در آن پیدا می‌شود"},
                           theme::kNote);
  owner.cuesListNoticeLblEn = notice.en;
  owner.cuesListNoticeLblFa = notice.fa;
  const auto list = theme::List(popup, "Cues", Fill(32, 112, 32, 24), Grid::Arrangement::wrapped);
  owner.cueDetailsPopupGrid = list.grid;
  owner.cueDetailsScroll = list.scroll;
  owner.cuePrefab = CueTile;
}

// The English title doubles as the object's name, so rows on one card need different titles. The
// returned parts let the caller change the art and fill in the amount, which starts without text.
theme::FigureParts AddLargestReward(theme::Parent card, float top, const theme::Text& title,
                                    const std::string& art) {
  Box& row = theme::Well(card, title.en, TopRight(40, top, 384, 88));
  Sprite& icon = theme::Icon(row, "Icon", Left(16, 0, 64, 64), art);
  theme::Caption(row, "Title", TopLeft(96, 12, 208, 26), title, theme::kNote.Left());
  return {row.object(), icon,
          theme::Value(row, "Most", TopLeft(96, 38, 208, 38), theme::kMoney.Sized(30).Left())};
}

// At their set widths the choices just fit: 232 + 184 + 240 and two gaps of 16 make 688, and the
// card leaves 768 - 2 * 32 = 704.
void BuildChoices(UIBoxSlotOpenPopup& owner, theme::Parent card) {
  // It scrolls when the choices are wider than the card, as longer words can make them.
  const auto choices =
      theme::List(card, "Choices", AcrossBottom(32, 80, 32), Grid::Arrangement::horizontal, 16);
  // Keeps the row centred while it is narrower than the view, as it is when a choice is hidden.
  choices.scroll.contentPivot = {0.5f, 0.5f};
  choices.scroll.padding = {0, 0};
  Grid& row = choices.grid;
  row.automatic = true;
  row.object().Add<ReadingDirection>();
  owner.downsideGrid = row;
  owner.downsideScroll = choices.scroll;
  owner.noticeLbl = theme::Value(row, "Notice", Center(232, 64), theme::kHeading.Wrapped());
  owner.exchangeBtn = theme::TextButton(row, "Exchange", Center(184, 80), {"Speed up", "زودتر"}, theme::kSky,
                                        Call(owner, &UIBoxSlotOpenPopup::ShowExchangingPopup))
                          .object();
  // Made without text or action. The owner gets the button, its label and its icon, and has to
  // supply what the offer says and does.
  owner.button = theme::TextButton(row, "Main", Center(240, 80), {}, theme::kGold);
  owner.buttonLbl =
      theme::Value(owner.button, "Offer", Fill(8), theme::kTitle.Sized(24).Colored(theme::kGold.text));
  owner.prizeIcon = theme::Icon(owner.button, "Currency", Center(-38, 15, 32, 32));
  // These are names of art and not widgets, so the one currency icon above can show either.
  owner.coinIcon = "coin";
  owner.cashIcon = "cash";
}

void BuildSlotPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "BoxPopup", {}, {768, 448});
  auto& owner = popup.root.Add<UIBoxSlotOpenPopup>();
  theme::CloseButton(popup, Call(owner, &UIBoxSlotOpenPopup::Close));
  owner.titleLbl = theme::Value(popup, "Title", AcrossTop(20, 44, 72), theme::kTitle);
  // Added before the box, so that the rays lie behind it.
  Rays(popup, TopLeft(32, 60, 280, 280));
  owner.icon = theme::Icon(popup, "Box", TopLeft(64, 88, 216, 216));

  // The first row ends at 104 + 88 = 192, which leaves a gap of 16 above the second one at 208.
  const auto coins = AddLargestReward(popup, 104, {"Coins, up to", "بیشترین سکه"}, "coin_stack");
  owner.maxCountIcon = coins.icon;
  owner.maxCountLbl = coins.value;
  const auto pieces =
      AddLargestReward(popup, 208, {"Cue pieces, up to", "بیشترین قطعه چوب"}, "menu_challenges");
  owner.cuePiceCountLbl = pieces.value;
  // Sits in the row itself, in the space its texts leave free: they end at 96 + 208 = 304, and the
  // button starts at 384 - 16 - 48 = 320.
  theme::IconButton(pieces, "Info", Right(16, 0, 48, 48), "info",
                    Call(owner, &UIBoxSlotOpenPopup::ShowBoxRewardsInfo), theme::kQuiet);

  BuildChoices(owner, popup);
  BuildCueList(owner);
  // Built inside the owner like the cue list, so only the outer popup is added as a page below.
  owner.exchangingPopup = BuildExchange(owner);
  owner.startOpenSound = AudioClip::Find("box_unlock");
  scene.ui.boxSlotsPopup = owner;
  scene.AddPage(popup.root, {});
}

}  // namespace

// The bar and the popup hold no reference to each other here. Both are handed to the scene's UI
// manager, and that is where they can be found.
void BuildBoxSlots(const GameScene& scene) {
  BuildBar(scene);
  BuildSlotPopup(scene);
}

}  // namespace lumen
