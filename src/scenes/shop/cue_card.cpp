// The cue's card: picture and progress at the left, stats in the middle, actions at the right, and details
// that fold out below.

#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "ui/shop/ui_cue.h"
#include "ui/widgets/ui_center_on_click.h"

namespace lumen {

namespace {

using theme::Call;
using theme::Parent;
using theme::Text;

// Builds two layouts of UICue: the folding card for lists and a smaller one for the profile.
// BuildCueCard makes the row, adds the UICue to it and passes that one card to a builder for each
// region. The builders create widgets and store them in the card's fields, which is how UICue
// later reaches them. Four regions hang from a face of fixed height, while the details hang from
// the card itself, just below that face, and are uncovered as the row grows.
constexpr float kFoldedHeight = 136;
// Added to the folded height when the card opens: 136 + 76 = 212.
constexpr float kDetailsHeight = 76;
constexpr float kCueLength = 512;
// Sets both the number of pieces and their width, 512 / 4 = 128, so the pieces still cover the
// rack if this changes.
constexpr int kCasePieces = 4;
constexpr Vector2 kActionSize{208, 48};
constexpr theme::TextStyle kActionText = theme::kTitle;

// Each call appends one label to both language lists, so the same index in engLabels and faLabels
// refers to the same text. Adding to one list alone would break that pairing.
void AddText(UICue& card, Parent parent, const std::string& name, const Place& place, const Text& text,
             const theme::TextStyle& style) {
  const shop_parts::Twin twin = shop_parts::TwinText(parent, name, place, text, style);
  card.engLabels.emplace_back(twin.en);
  card.faLabels.emplace_back(twin.fa);
}

// The two labels start at width 0 and grow with their text, so the VIP mark and the unfold arrow
// follow the words instead of standing at fixed positions.
void BuildPicture(UICue& card, Parent face) {
  Grid& heading = theme::Row(face, "Heading", TopLeft(24, 12, kCueLength, 32), 12, 0);
  card.nameLbl = theme::Value(heading, "Name", Center(0, 32), theme::kTitle.Sized(24).GrowingWide());
  card.typeLbl = theme::Value(heading, "Kind", Center(0, 32), theme::kNote.GrowingWide());
  card.vipDescriptionRoot = theme::Icon(heading, "Vip", Center(28, 28), "vip").object();
  card.openIcon = theme::Icon(heading, "Unfold", Center(20, 20), "arrow_down", theme::kQuietColor).object();

  Widget& rack = theme::Frame(face, "Rack", TopLeft(24, 48, kCueLength, 40));
  card.caseBg = theme::Icon(rack, "Case", Fill());
  card.icon = theme::Icon(rack, "Icon", Center(kCueLength, 24));
  // Takes exactly the place of the icon above, so the two pictures overlap if both are shown.
  card.downloadedIcon = theme::Photo(rack, "Photo", Center(kCueLength, 24));
  const float width = kCueLength / kCasePieces;
  for (int index = 0; index < kCasePieces; ++index) {
    Sprite& piece = theme::Icon(rack, "Piece", Left(static_cast<float>(index) * width, 0, width, 40));
    // The slide covers 40 units, the full height of the rack, so a piece travels its own height.
    theme::Slide(piece, {0, 0}, {0, -40});
    // Appended from left to right (x = 0, 128, 256, 384), so an index in caseTextures is also a
    // position on the rack.
    card.caseTextures.emplace_back(piece);
  }
}

// Hands back two things: the bar as the result and its label through count. The label is a child
// of the bar, so hiding or moving the bar takes the number along.
ProgressBar& CountedBar(Parent block, const Place& place, const theme::Skin& skin, Ref<Label>& count) {
  ProgressBar& bar = theme::Bar(block, "Bar", place, skin);
  count = theme::Value(bar, "Count", Fill(8, 0, 8, 0), theme::kSmall);
  return bar;
}

void BuildLevel(UICue& card, Parent row) {
  Widget& block = theme::Frame(row, "Level", Center(288, 28));
  card.levelupRoot = block.object();
  card.levelTitleLbl = theme::Value(block, "Title", Left(0, 0, 88, 28), theme::kHeading.Sized(18).Left());
  card.levelProgress = CountedBar(block, Left(92, 0, 164, 22), theme::kSky, card.levelProgressLbl);
  // The fill's own sprite is kept beside the bar so that its look can change by sprite name, using
  // the three names stored below, without rebuilding the bar.
  card.levelProgressStyle = card.levelProgress->fill->object().Get<Sprite>();
  card.levelProgressNormal = "bar_sky";
  card.levelProgressFull = "bar_go";
  card.levelProgressMax = "bar_plum";
  // Both arrows use this place and would cover each other if shown together. The ready one differs
  // by its colour and its pulse.
  const Place arrow = Right(0, 0, 28, 28);
  card.levelupIconNormal = theme::Icon(block, "Collecting", arrow, "arrow_up", theme::kLineColor).object();
  Sprite& ready = theme::Icon(block, "Ready", arrow, "arrow_up", theme::kGoColor);
  theme::Pulse(ready);
  card.levelupIconFull = ready.object();
}

// Level and Lock have the same width, so swapping one for the other leaves Charge where it is. One
// of them with Charge fills the row exactly: 288 + 16 + 208 = 512. With all three active it would
// need 816.
void BuildProgress(UICue& card, Parent face) {
  Grid& row = theme::Row(face, "Progress", TopLeft(24, 96, kCueLength, 28), 16, 0);
  BuildLevel(card, row);

  Widget& lock = theme::Frame(row, "Lock", Center(288, 28));
  card.lockcaseRoot = lock.object();
  AddText(card, lock, "Title", Left(0, 0, 84, 28), {"Pieces", "قطعه‌ها"},
          theme::kHeading.Sized(18).Left());
  card.lockProgress = CountedBar(lock, Left(92, 0, 164, 22), theme::kSky, card.lockProgressLbl);
  theme::Icon(lock, "Icon", Right(0, 0, 24, 24), "lock", theme::kQuietColor);

  Widget& charge = theme::Frame(row, "Charge", Center(208, 28));
  card.chargeProgressRoot = charge.object();
  AddText(card, charge, "Title", Left(0, 0, 64, 28), {"Charge", "شارژ"}, theme::kNote.Left());
  card.chargeProgress = CountedBar(charge, Right(0, 0, 136, 22), theme::kTeal, card.chargeProgressLbl);
  // The radius of 11 is half the bar's height of 22, so the outline follows fully rounded ends.
  // Change the two together.
  Box& warning = shop_parts::Outline(card.chargeProgress, "LowCharge", theme::kWarningColor, 11);
  theme::Pulse(warning);
  card.lowchargeIcon = warning.object();
}

void BuildStats(UICue& card, Parent face) {
  Widget& table = shop_parts::StatTable(face, TopLeft(568, 16, 216, 104));
  // The next level's bars go into the table before the current ones, so they lie beneath, and gold
  // shows only where the next value is longer.
  card.nextStats = shop_parts::AddStatBars(table, theme::kGoldColor);
  card.stats = shop_parts::AddStatBars(table, shop_parts::kChargedColor);
  // Both colours are stored on the card so the current stats can be repainted as the charge
  // changes. The charged colour is also the one the bars start with.
  card.chargedCueInfoColor = shop_parts::kChargedColor;
  card.DechargedCueInfoColor = shop_parts::kDischargedColor;
}

// Gives the actions one size so they line up in the column. An empty text makes a button with no
// caption of its own, to which callers add separate labels.
Button& ActionButton(Parent parent, const std::string& name, const Text& text, const theme::Skin& skin,
                     theme::Action onTap) {
  return theme::TextButton(parent, name, Center(kActionSize.x, kActionSize.y), text, skin, std::move(onTap));
}

// A button with a word at its left and a price at its right.
Button& PricedButton(UICue& card, Parent parent, const Text& word, const theme::Skin& skin,
                     theme::Action onTap) {
  // The English word also serves as the object's name, so rewording the button renames it in the
  // scene. The caption stays empty because the word gets its own pair of labels at the left.
  Button& button = ActionButton(parent, word.en, {}, skin, std::move(onTap));
  AddText(card, button, "Word", Left(14, 0, 84, 32), word, kActionText.Sized(20).Left().Colored(skin.text));
  return button;
}

theme::FigureParts ButtonPrice(Parent button, const theme::Skin& skin) {
  return theme::Price(button, "Price", Right(14, 0, 104, 32), "coin",
                      kActionText.Sized(20).Right().Colored(skin.text));
}

void BuildBuyButton(UICue& card, Parent column) {
  card.buyBtn = PricedButton(card, column, {"Buy", "خرید"}, theme::kSky, Call(card, &UICue::Buy));
  // A frame around both forms of price: hiding priceRoot removes them together, while buyLblRoot
  // covers the coin price alone.
  Widget& block = theme::Frame(card.buyBtn, "PriceBlock");
  card.priceRoot = block.object();
  const auto price = ButtonPrice(block, theme::kSky);
  card.buyLblRoot = price.root;
  card.priceLbl = price.value;
  card.priceIcon = price.icon;
  // Starts from the same right margin as the coin price, so the two would overlap if both were
  // visible.
  card.buyWithMoneyLbl = theme::Value(block, "Money", Right(14, 0, 112, 32), kActionText.Sized(20).Right());
}

// All possible actions are created in one column, and the card is expected to show a few at a
// time. Two buttons need 48 + 8 + 48 = 104 of the 136 available; a third would bring it to 160 and
// overflow the folded card.
void BuildActions(UICue& card, Parent face) {
  Grid& column = theme::Column(face, "Actions", Right(20, 0, kActionSize.x, kFoldedHeight), 8, 0.5f);
  card.rightSideGrid = column;
  Box& notice = theme::Well(column, "InUse", Center(kActionSize.x, kActionSize.y));
  theme::Icon(notice, "Check", Left(16, 0, 28, 28), "check", theme::kGoColor);
  AddText(card, notice, "Text", Fill(44, 0, 28, 0), {"In use", "در حال استفاده"},
          kActionText.Sized(20).Colored(theme::kGoColor));
  card.usingNotice = notice.object();

  // The argument false is bound here, since a tap passes none of its own.
  card.useBtn = ActionButton(column, "Use", {"Use", "استفاده"}, theme::kGo, Call(card, &UICue::Use, false));
  BuildBuyButton(card, column);
  card.targetBtn = ActionButton(column, "GetPieces", {}, theme::kTeal, Call(card, &UICue::PlayInTarget));
  card.buyCaseBtn =
      ActionButton(column, "BuyCase", {"Buy boxes", "خرید جعبه"}, theme::kPlum, Call(card, &UICue::BuyCase));
  card.upgradeBtn =
      PricedButton(card, column, {"Upgrade", "ارتقا"}, theme::kPlum, Call(card, &UICue::Upgrade));
  const auto price = ButtonPrice(card.upgradeBtn, theme::kPlum);
  card.upgradePrizeLbl = price.value;
  card.upgradePrizeIcon = price.icon;
  card.detailsLbl =
      theme::Value(column, "Details", Center(kActionSize.x, 44), theme::kNote.Sized(16).Wrapped());
}

// Returns the inner row so callers can append labels to it, not the well that draws the
// background. The width has to hold the icon, the gaps and those labels: CoinBack uses 24 + 8 + 40
// + 8 + 92 = 172 of 192.
Grid& Perk(Parent row, const std::string& name, float width, const std::string& icon,
           Color tint = Color::kWhite) {
  Grid& line = theme::Row(theme::Well(row, name, Center(width, 44)), "Line", Fill(), 8);
  theme::Icon(line, "Icon", Center(24, 24), icon, tint);
  return line;
}

// The three wells and the gaps between them take 160 + 8 + 192 + 8 + 136 = 504 of the row's 560;
// the extra time label comes after them and grows with its text.
void BuildPerks(UICue& card, Parent details) {
  const theme::TextStyle style = theme::kSmall.Sized(18);
  Grid& row = theme::Row(details, "Perks", Left(24, 0, 560, 44), 8, 0);
  Grid& free = Perk(row, "FreeCharge", 160, "refresh", theme::kGoColor);
  AddText(card, free, "Text", Center(108, 28), {"Free charge", "شارژ رایگان"}, style);
  // Goes up to the well, because hiding only the returned row would leave an empty background
  // behind. The other two perks do the same.
  card.freeChargeOption = free.object().Parent();

  Grid& coins = Perk(row, "CoinBack", 192, "coin");
  card.coinBackValueLbl = theme::Value(coins, "Value", Center(40, 28), style.Colored(theme::kGoldColor));
  AddText(card, coins, "Text", Center(92, 28), {"Coins back", "برگشت سکه"}, style);
  card.coinBackOption = coins.object().Parent();

  Grid& experience = Perk(row, "ExtraXp", 136, "star");
  card.extraXpValueLbl = theme::Value(experience, "Value", Center(80, 28), style);
  card.extraXpOption = experience.object().Parent();
  card.extraTimeLbl = theme::Value(row, "ExtraTime", Center(0, 28), theme::kSmall.GrowingWide());
}

// The switch block and the button need 216 + 24 + 208 = 448 of the row's 456, so there is hardly
// room to widen either.
void BuildRecharge(UICue& card, Parent details) {
  Grid& row = theme::Row(details, "Charging", Right(20, 0, 456, kActionSize.y), 24, 1);
  Widget& automatic = theme::Frame(row, "Auto", Center(216, kActionSize.y));
  card.autoCharge = automatic.object();
  AddText(card, automatic, "Text", Left(0, 0, 128, 28), {"Auto recharge", "شارژ خودکار"},
          theme::kNote.Left());
  card.autoChargeToggle =
      theme::Switch(automatic, "AutoCharge", Right(0, 0, 80, 44), Call(card, &UICue::ToggleAutoCharge));

  card.rechargeBtn = ActionButton(row, "RechargeButton", {}, theme::kTeal, Call(card, &UICue::Charge));
  card.chargePriceTitleLbl =
      theme::Value(card.rechargeBtn, "Word", Left(14, 0, 96, 32), kActionText.Sized(20).Left());
  const auto price = ButtonPrice(card.rechargeBtn, theme::kTeal);
  card.rechargePriceLbl = price.value;
  card.rechargeIcon = price.icon;
  // Sprite names kept on the card, so the one price icon on the recharge button can stand for
  // either currency.
  card.coinIcon = "coin";
  card.moneyIcon = "cash";
}

void BuildDetails(UICue& card) {
  Widget& details = theme::Frame(card, "DetailsPanel", AcrossTop(kFoldedHeight, kDetailsHeight));
  card.detailsRoot = details.object();
  // Plays each time the panel is shown, and at twice the usual move time, so the content is still
  // fading in while the card opens.
  theme::FadeIn(details, 2 * theme::kMoveSeconds).playsWhenShown = true;
  theme::Patch(details, "Rule", AcrossTop(0, 2, 20), theme::kLineColor);
  BuildPerks(card, details);
  BuildRecharge(card, details);

  // Animates the height of the row itself. The start must equal the height of the face, or the
  // card would jump as it begins to unfold.
  TweenHeight& growth = card.object().Add<TweenHeight>();
  growth.from = kFoldedHeight;
  growth.to = kFoldedHeight + kDetailsHeight;
  card.tween = card.object().Add<PlayTween>();
  card.tween->tweens.emplace_back(growth);
}

}  // namespace

// Its signature is that of a card prefab: the cue list popup stores this function and calls it for
// its rows. The UICue has to be added before the regions are built, since their builders write
// into it and bind taps to it.
UICue& BuildCueCard(SceneObject& parent) {
  Sprite& row = theme::ListRow(parent, "CueCard", Center(kCueCardWidth, kFoldedHeight));
  UICue& card = row.object().Add<UICue>();
  theme::Tappable(row, Call(card, &UICue::Select));
  row.object().Add<UICenterOnClick>();
  card.selectBg = shop_parts::Outline(row, "Selected", theme::kGoColor, theme::kButtonRadius).object();

  // Pinned to the top with a fixed height, so the picture, stats and buttons stay still when the
  // row grows from 136 to 212.
  Widget& face = theme::Frame(row, "Face", AcrossTop(0, kFoldedHeight));
  BuildPicture(card, face);
  BuildProgress(card, face);
  BuildStats(card, face);
  BuildActions(card, face);
  BuildDetails(card);
  return card;
}

// Sets only the pictures, the name, the list button and the stats. The fields for levels, charge,
// prices and details stay unset, so UICue code that runs for this card must not rely on them.
UICue& BuildProfileCueCard(Parent parent, const Place& place, theme::Action showCueList) {
  UICue& card = theme::ListRow(parent, "FavouriteCue", place).object().Add<UICue>();
  Widget& rack = theme::Frame(card, "Rack", AcrossTop(12, 24, 16));
  card.icon = theme::Icon(rack, "Icon", Fill());
  card.downloadedIcon = theme::Photo(rack, "Photo", Fill());
  card.nameLbl = theme::Value(card, "Name", BottomLeft(16, 64, 160, 32), theme::kHeading.Left());
  card.showCueListBtn =
      theme::TextButton(card, "AllCues", BottomLeft(16, 12, 144, 44), {"All cues", "همه چوب‌ها"},
                        theme::kSky, std::move(showCueList));
  card.stats = shop_parts::AddStatBars(shop_parts::StatTable(card, BottomRight(16, 8, 200, 92)),
                                       shop_parts::kChargedColor);
  return card;
}

}  // namespace lumen
