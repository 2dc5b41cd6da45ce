// A mode's card with its two side views, and the bet chooser that the 9-ball card opens.

#include "scenes/lobby/shell_screens.h"
#include "ui/lobby/ui_bet_choose_popup.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/shop/ui_cue_small_details.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

// The icon reaches from 12 to 124, and the title, 40 tall and 8 above the lower edge, starts at
// 172 - 48 = 124. With a lower banner the two would overlap.
constexpr float kBannerHeight = 172;
constexpr float kMargin = 24;
// Five buttons of 128 take 640 of the row's 784 - 2 * 24 = 736, which leaves 96 for the four gaps.
// A sixth would need a wider popup.
constexpr int kBetButtons = 5;

// Shared by the Play button and by the plates of the locks, so that a plate covers the button
// exactly.
const Place kPlayPlace = AcrossBottom(kMargin, 58, kMargin);

void BuildBanner(UIModeOptions& card) {
  // The window cuts the band's lower corners off.
  Widget& window = theme::Frame(card, "Banner", AcrossTop(0, kBannerHeight));
  // Without clipping the band would stick out below the window by the card's corner radius.
  window.object().Add<Panel>().clips = true;
  Box& band = theme::Patch(window, "Band", AcrossTop(0, kBannerHeight + theme::kCardRadius), Color::kWhite,
                           theme::kCardRadius);
  band.style.bottom = Color::Rgb(0x8C8C9C);
  card.bg = band;
  card.bgIcon = theme::Icon(window, "Icon", Top(0, 12, 112, 112));
  card.modeTitleLbl = theme::Value(window, "Title", AcrossBottom(8, 40, 16), theme::kTitle);
}

// Shows how far the player is from the mode's trophy. The well is kept in the card as one object,
// so all of it can be hidden at once.
void BuildTrophy(UIModeOptions& card, Widget& body) {
  Box& well = theme::Well(body, "Trophy", AcrossTop(322, 72, kMargin));
  card.trophy = well.object();
  card.trophyIcon = theme::Icon(well, "Icon", Left(8, 0, 56, 56));
  card.ringNoticeLbl = theme::Value(well, "Notice", TopLeft(72, 8, 228, 24), theme::kSmall.Left());
  // The middle of the bar is at 42 + 7 = 49, the same as that of the count beside it, 37 + 12 =
  // 49.
  ProgressBar& bar = theme::Bar(well, "Progress", TopLeft(72, 42, 128, 14), theme::kGold);
  card.ringProgress = bar.object().Add<UITweenProgress>();
  card.ringProgressTileLbl =
      theme::Value(well, "Wins", TopRight(12, 37, 92, 24), theme::kNote.Sized(16).Right());
}

// The middle of a card with a fixed prize and entry fee. It takes the same part of the card as the
// view built by BuildBetInvitation, so only one of the two roots should be active at a time.
void BuildStakes(UIModeOptions& card) {
  Widget& body = theme::Frame(card, "Stakes");
  card.normalModeRoot = body.object();
  // Returns the icon and the amount as a pair, since both depend on the mode. The amount is empty
  // until the card is filled.
  const auto prize = theme::Price(body, "Prize", AcrossTop(208, 44, kMargin), "", theme::kMoney.Sized(34));
  card.prizeIcon = prize.icon;
  card.prizeCountLbl = prize.value;
  theme::Caption(body, "FeeTitle", TopLeft(kMargin, 258, 140, 28), {"Entry fee", "ورودی"},
                 theme::kNote.FixedLeft());
  const auto fee = theme::Price(body, "Fee", TopRight(kMargin, 258, 168, 28), "", theme::kHeading.Right());
  card.feePrizeIcon = fee.icon;
  card.enterFeeLbl = fee.value;
  BuildTrophy(card, body);
}

// The other middle of the card, for a mode where the player picks the bet. It has no amounts, only
// an invitation.
void BuildBetInvitation(UIModeOptions& card) {
  Widget& body = theme::Frame(card, "OpenStakes");
  card.selectiveModeRoot = body.object();
  theme::Caption(body, "Title", AcrossTop(328, 56, kMargin), {"Choose your bet", "شرط را انتخاب کنید"},
                 theme::kMoney.Sized(32));
  theme::Icon(body, "Art", Top(0, 208, 76, 76), "coin_pile");
}

// Dims the card and covers its button; returns the plate that says what is needed.
Widget& BuildLock(UIModeOptions& card, const std::string& name, Ref<SceneObject>& lock) {
  Box& shade = theme::Patch(card, name, Fill(), Color::Rgb(0x070D18, 0.55f), theme::kCardRadius);
  // Writes into the card's own field, which the caller passes by reference, so that the card can
  // later show or hide this lock.
  lock = shade.object();
  Sprite& plate = theme::Icon(shade, "Plate", kPlayPlace, "button_disabled");
  theme::Icon(plate, "Icon", Left(16, 0, 32, 32), "lock", theme::kQuietColor);
  return plate;
}

void BuildLocks(UIModeOptions& card) {
  // The lock icon ends at 16 + 32 = 48, so the words start 8 after it. The same inset on the right
  // keeps them in the middle of the plate.
  const Place words = Fill(56, 0, 56, 0);
  const theme::TextStyle style = theme::kHeading.Colored(theme::kQuietColor);
  // The rank lock has a label that the card fills in, as the needed level differs. The text of the
  // lock for members is fixed.
  card.loclLevelLbl = theme::Value(BuildLock(card, "RankLock", card.lockIcon), "Level", words, style);
  theme::Caption(BuildLock(card, "ProLock", card.proMemberlockIcon), "Text", words,
                 {"Pro members only", "ویژه اعضای حرفه‌ای"}, style);
}

// Covers the card, and keeps taps from starting the mode.
Box& BuildSideView(UIModeOptions& card, const std::string& name) {
  Box& view = theme::Card(card, name, Fill());
  // The view lies flat on the card, which has a shadow already.
  view.style.shadow = Color::kClear;
  view.object().SetActive(false);
  // Has no action on purpose. It takes the tap, which would otherwise reach the face below and
  // start the mode.
  view.object().Add<HitArea>();
  theme::CloseButton(view, theme::Call(card, &UIModeOptions::CloseSideViews));
  return view;
}

void BuildRules(UIModeOptions& card) {
  Box& view = BuildSideView(card, "RulesView");
  card.rulesRoot = view.object();
  card.ruleTitleLbl =
      theme::Value(view, "Title", TopLeft(kMargin, 16, 260, 48), theme::kTitle.Sized(26).Left());
  const auto list =
      theme::List(view, "Rules", Fill(kMargin, 72, kMargin, 16), Grid::Arrangement::vertical, 4);
  card.ruleGrid = list.grid;
  card.ruleScroll = list.scroll;

  const theme::TextStyle heading = theme::kHeading.Sized(20).Left();
  // The height of 24 is only the start, as the label grows with its text. The lambda holds the
  // list by reference and must not be kept after this function.
  const auto paragraph = [&list](const std::string& name) -> Label& {
    return theme::Value(list, name, Across(24), theme::kBody.Sized(18).Left().GrowingTall());
  };
  card.noticeRuleTitle = theme::Value(list, "NoticeTitle", Across(32), heading.Colored(theme::kGoldColor));
  card.noticeRuleLbl = paragraph("Notice");
  theme::Caption(list, "WinTitle", Across(32), {"To win", "برد"}, heading.Colored(theme::kGoColor));
  card.winRuleLbl = paragraph("Win");
  theme::Caption(list, "LoseTitle", Across(32), {"To lose", "باخت"}, heading.Colored(theme::kWarningColor));
  card.loseRuleLbl = paragraph("Lose");
  // This heading is kept in the card, unlike "To win" and "To lose", so it can be changed together
  // with its paragraph.
  card.foulTitleLbl =
      theme::Caption(list, "FoulTitle", Across(32), {"Fouls", "خطاها"}, heading.Colored(theme::kGoldColor));
  card.foulNoticeLbl = paragraph("Foul");
}

// Both lists start empty. The card gets a template for each, one for the reward boxes and one for
// the cues, along with the grids to put them in.
void BuildRewards(UIModeOptions& card) {
  Box& view = BuildSideView(card, "RewardsView");
  card.rewardsRoot = view.object();
  card.rewardTiteLbl =
      theme::Value(view, "Title", TopLeft(kMargin, 12, 260, 56), theme::kHeading.Left().Wrapped());

  const auto boxes = theme::List(view, "Boxes", AcrossTop(80, 112, 16), Grid::Arrangement::horizontal);
  card.prizesGrid = boxes.grid;
  card.prizesScroll = boxes.scroll;
  // The picture has no name yet, so whoever makes a box has to set it. At 96 the box fits into the
  // row's height of 112.
  card.prizePrefab = [](SceneObject& row) -> Sprite& { return theme::Icon(row, "Box", Center(96, 96)); };

  theme::Caption(view, "CuesTitle", AcrossTop(204, 32, kMargin),
                 {"Cues to unlock", "چوب‌های قابل دریافت"}, theme::kNote.Sized(20));
  const auto cues = theme::List(view, "Cues", Fill(16, 244, 16, 16));
  card.unlockGrid = cues.grid;
  card.unlockScroll = cues.scroll;
  card.cuePrefab = BuildSmallCueCard;
}

// The face is both the picture and the button. The chosen bet shows by the face changing between
// the two sprites named below.
UIMode& BuildBetButton(UIBetChoosePopup& chooser, theme::Parent row) {
  Sprite& face = theme::Icon(row, "Bet", Center(128, 128), "btn");
  UIMode& bet = face.object().Add<UIMode>();
  theme::Icon(face, "Icon", Top(0, 12, 60, 60), "coin_stack");
  bet.feeLbl = theme::Value(face, "Fee", AcrossBottom(12, 36, 8), theme::kTitle.Sized(28));
  bet.buttonSprite = face;
  // Links the button back to its chooser, so that picking one bet can be passed on to the popup
  // that holds them all.
  bet.betPopup = chooser;
  bet.normalSprite = "btn";
  bet.selectedSprite = "btn2";
  face.object().Add<HitArea>().onClick.Add(theme::Call(bet, &UIMode::Select));
  return bet;
}

}  // namespace

// The order of the parts is their order in depth: first the face, then the contents and the Play
// button, then the locks that cover them. The two icon buttons come after the locks, so rules and
// rewards can be opened on a locked card too. The side views come last and cover everything.
UIModeOptions& BuildModeCard(SceneObject& parent) {
  // The whole face takes the press; the button only shows where to put the finger.
  Widget& frame = theme::Frame(parent, "ModeCard", Center(kModeCardSize.x, kModeCardSize.y));
  UIModeOptions& card = frame.object().Add<UIModeOptions>();
  const theme::Action press = theme::Call(card, &UIModeOptions::SetMode);
  theme::Card(card, "Face", Fill()).object().Add<HitArea>().onClick.Add(press);

  BuildBanner(card);
  card.modeBaseRuleLbl =
      theme::Value(card, "Rule", AcrossTop(180, 24, 16), theme::kSmall.Colored(theme::kQuietColor));
  BuildStakes(card);
  BuildBetInvitation(card);
  // Belongs to the card and not to either middle view, so it shows with both. It takes the strip
  // from 288 to 316, which both of them leave free.
  card.onlinePlayersLbl = theme::Value(card, "Online", AcrossTop(288, 28, kMargin), theme::kNote);
  // Has the same action as the face, so it makes no difference which of the two takes the press.
  theme::TextButton(card, "Play", kPlayPlace, {"Play", "بازی"}, theme::kGo, press);
  BuildLocks(card);
  theme::IconButton(card, "ShowRules", TopLeft(16, 16, 48, 48), "info",
                    theme::Call(card, &UIModeOptions::ShowModeRules));
  theme::IconButton(card, "ShowRewards", TopRight(16, 16, 48, 48), "gift",
                    theme::Call(card, &UIModeOptions::ShowModeRewards));
  BuildRules(card);
  BuildRewards(card);
  return card;
}

// The name ends at 16 + 184 = 200, and the type takes 104 on the right. The row must be at least
// 320 wide to keep them apart.
UICueSmallDetails& BuildSmallCueCard(SceneObject& parent) {
  Sprite& row = theme::ListRow(parent, "SmallCue");
  UICueSmallDetails& cue = row.object().Add<UICueSmallDetails>();
  cue.nameLbl = theme::Value(row, "Name", TopLeft(16, 8, 184, 28), theme::kHeading.Sized(20).Left());
  cue.typeLbl = theme::Value(row, "Type", TopRight(16, 8, 104, 28), theme::kNote.Right());
  cue.icon = theme::Icon(row, "Icon", AcrossBottom(10, 20, 16));
  return cue;
}

void BuildBetChooser(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.popups, "BetChooser", {"Choose your bet", "شرط را انتخاب کنید"}, {784, 368});
  // Must come before the bets, as each of them stores a reference to it.
  UIBetChoosePopup& chooser = popup.root.Add<UIBetChoosePopup>();
  Grid& row = theme::Row(popup, "Bets", AcrossTop(104, 128, kMargin));
  // The buttons are stored in the order in which they stand in the row, so an index in
  // `modeButtons` is also a position on the screen.
  for (int index = 0; index < kBetButtons; ++index)
    chooser.modeButtons.emplace_back(BuildBetButton(chooser, row));
  theme::ButtonRow(
      popup, {{{"Play", "بازی"}, theme::kGold, theme::Call(chooser, &UIBetChoosePopup::Confirm), "Confirm"}});
  theme::CloseButton(popup, theme::Call(chooser, &UIBetChoosePopup::Close));
  scene.ui.betChoosePopup = chooser;
  // Registered with an empty list, so no page state calls for this popup. It is reached through
  // the manager's `betChoosePopup`.
  scene.AddPage(popup.root, {});
}

}  // namespace lumen
