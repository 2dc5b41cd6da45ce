/*
 * Builds the parts that offers, packs and cue stats are made of, and binds their labels and
 * pictures to the components that fill them. An offer first gets a hidden face for each kind of
 * item from AddItemFaces; FinishOffer then adds the price and the controls, and has to come second
 * because it reaches into the box and cue faces. What an offer contains is thus shown by switching
 * faces on, not by building new ones. Stats work in two steps as well: StatTable lays out the
 * rows, and AddStatBars finds them again by position.
 */
#include "scenes/shop/shop_parts.h"

#include "ui/shop/ui_currency_item.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {

namespace shop_parts {
namespace {

using theme::Parent;
using theme::Text;

constexpr Color kFaceColor = Color::Rgb(0x0A111D, 0.45f);

// One kind's part of an item card: a picture over an amount or a name, over the kind's title.
struct Face {
  // These are references to widgets that live on scene objects, so a Face is a handy bundle for
  // the builder and owns nothing.
  Box& root;
  Widget& art;
  Label& value;
};

// A face that is wider than high has its picture at the left.
Face AddFace(Parent row, Vector2 size, const Text& title, const theme::TextStyle& style) {
  Box& root = theme::Patch(row, title.en, Center(size.x, size.y), kFaceColor, theme::kButtonRadius);
  root.object().SetActive(false);
  // A face of 360 by 104 is low, since 360 is more than 156: its picture is 88 square at the left
  // and the words get 360 - 88 - 28 = 244. A face of 200 by 240 is not: its picture is the smaller
  // of 168 and 152, and the words go below.
  const bool isLow = size.x > 1.5f * size.y;
  const float side = isLow ? size.y - 16 : std::min(size.x - 32, size.y - 88);
  Widget& art = theme::Frame(root, "Art", isLow ? Left(12, 0, side, side) : Center(0, -34, side, side));
  Widget& words =
      theme::Frame(root, "Words", isLow ? Right(8, 0, size.x - side - 28, 64) : AcrossBottom(10, 64, 8));
  theme::Caption(words, "Kind", AcrossBottom(0, 26), title, theme::kNote);
  return {root, art, theme::Value(words, "Value", AcrossTop(0, 38), style)};
}

// Serves the kinds that have a fixed picture and a number. The last two arguments are the card's
// own fields, which are set to the new face.
void AddAmountFace(Parent row, Vector2 size, const Text& title, const std::string& art,
                   Ref<SceneObject>& root, Ref<Label>& count) {
  const Face face = AddFace(row, size, title, theme::kMoney.Sized(30));
  theme::Icon(face.art, "Icon", Fill(), art);
  root = face.root.object();
  count = face.value;
}

void AddBoxFace(ItemCard& card, Parent row, Vector2 size) {
  const Face face = AddFace(row, size, {"Surprise box", "جعبه شانس"}, theme::kHeading);
  card.boxRoot = face.root.object();
  card.boxNameLbl = face.value;
  // The layers are added from back to front: glow, inside, body, lid. They get no picture yet,
  // because that depends on the box. The count hangs from the same frame and so pops in together
  // with the box.
  card.boxGlow = theme::Icon(face.art, "Glow", Fill(-12));
  card.boxInside = theme::Icon(face.art, "Inside", Fill());
  card.boxBottom = theme::Icon(face.art, "Body", Fill());
  card.boxTop = theme::Icon(face.art, "Lid", Fill());
  theme::PopIn(face.art).playsWhenShown = true;
  Sprite& badge = theme::Icon(face.art, "Count", BottomRight(-4, 0, 36, 36), "bar_gold");
  card.boxCountLbl =
      theme::Value(badge, "Amount", Fill(4), theme::kTitle.Sized(22).Colored(theme::kGold.text));
}

void AddCueFace(ItemCard& card, Parent row, Vector2 size) {
  const Face face = AddFace(row, size, {"Cue", "چوب"}, theme::kHeading);
  card.cueRoot = face.root.object();
  card.cueNameLbl = face.value;
  theme::Icon(face.art, "Glow", Fill(), "glow", theme::kGoldColor.WithAlpha(0.4f));
  // The frame is longer than the picture's side because it is turned: with a side of 88 it is
  // about 114 long, and at 42 degrees that spans about 85 across. Icon and photo fill the same
  // frame, so just one of them should be on show.
  Widget& slant = theme::Frame(face.art, "Slant", Center(face.art.Width() * 1.3f, face.art.Width() * 0.1f));
  slant.transform().SetLocalEulerAngles({0, 0, 42});
  card.cueIcon = theme::Icon(slant, "Icon", Fill());
  card.cueDownloadedIcon = theme::Photo(slant, "Photo", Fill());
  // At this length a cue of its true width would be a hair.
  card.cueIcon->keepAspect = card.cueDownloadedIcon->keepAspect = false;
}

// The stats are small, under the cue's picture.
CueStatBars AddCueFaceStats(const ItemCard& card) {
  // The picture is found by the name that AddFace gives it, so renaming it there breaks this line.
  // The cue's face must have been added already.
  Grid& column = theme::Column(*card.cueRoot->Find("Art"), "Stats", BottomRight(-4, 0, 56, 40), 3);
  const auto bar = [&](const std::string& name) -> ProgressBar& {
    return theme::Bar(column, name, Center(56, 7), theme::kGo);
  };
  CueStatBars bars;
  bars.forceSlider = bar("Force");
  bars.aimSlider = bar("Aim");
  bars.spinSlider = bar("Spin");
  bars.timeSlider = bar("Time");
  return bars;
}

// The buttons are children of the box's face and so come and go with it. AddBoxFace has to run
// first, because it sets boxRoot.
void AddBoxControls(UIOfferPrefab& card) {
  theme::IconButton(card.boxRoot, "Rewards", TopRight(4, 4, 44, 44), "info",
                    theme::Call(card, &UIOfferPrefab::ShowBoxRewards), theme::kQuiet);
  Button& open = theme::TextButton(card.boxRoot, "OpenHeld", TopLeft(4, 4, 76, 44), {"Open", "باز کن"},
                                   theme::kGo, theme::Call(card, &UIOfferPrefab::OpenBox));
  card.heldBoxesRoot = open.object();
  card.heldBoxesLbl = theme::Badge(open).value;
}

void FinishOffer(UIOfferPrefab& card, const Place& price) {
  AddBoxControls(card);
  card.cueStats = AddCueFaceStats(card);
  Box& tag = PriceTag(card, price);
  // The two labels share one place, one for each language, so one of them has to be hidden when
  // the price is set.
  card.priceLblEn = theme::Value(tag, "PriceEn", Fill(8, 0, 12, 0), theme::kMoney);
  card.priceLblFa = theme::Value(tag, "PriceFa", Fill(8, 0, 12, 0), theme::kMoney);
  card.object().SetActive(false);
}

void AddPackAmounts(UICurrencyItem& pack) {
  pack.finalCountLbl = theme::Value(pack, "Total", AcrossTop(116, 36, 8), theme::kMoney.Sized(28));
  const theme::TextStyle small = theme::kSmall.GrowingWide();
  // The labels start with no width and grow with their text, so that count, plus sign and bonus
  // stand close together whatever the number of digits.
  Grid& bonus = theme::Row(pack, "Bonus", AcrossTop(152, 24), 4);
  pack.bonusRoot = bonus.object();
  pack.countLbl = theme::Value(bonus, "Count", Center(0, 24), small);
  theme::Value(bonus, "Plus", Center(0, 24), small.Colored(theme::kGoColor), "+");
  pack.discountLbl = theme::Value(bonus, "Discount", Center(0, 24), small.Colored(theme::kGoColor));
  pack.vipPointLbl = theme::Value(pack, "Vip", AcrossTop(176, 24, 8), theme::kNote.Sized(16));
}

}  // namespace

// Makes one label for each language in the same place and returns their objects, English first.
// The caller's component switches between them, so they must not both stay on.
Twin TwinText(Parent parent, const std::string& name, const Place& place, const Text& text,
              const theme::TextStyle& style) {
  return {theme::Value(parent, name + "En", place, style, text.en).object(),
          theme::Value(parent, name + "Fa", place, style, theme::Persian(text.fa)).object()};
}

Box& Outline(Parent parent, const std::string& name, Color color, float radius) {
  // The fill is clear, so the outline can cover its parent and still leave it visible.
  Box& outline = theme::Patch(parent, name, Fill(), Color::kClear, radius);
  outline.style.borderWidth = 3;
  outline.style.border = color;
  return outline;
}

// The table divides its height evenly among the four stats, so it needs a fixed height when it is
// built. With a font size of 20 the names get 70, of which the caption uses 60, and the track
// takes the rest of the width. The track is 16 high with a radius of 8, which makes its ends
// round.
Widget& StatTable(Parent parent, const Place& place, float fontSize) {
  const Text names[] = {{"Force", "قدرت"}, {"Aim", "دقت"}, {"Spin", "پیچ"}, {"Time", "زمان"}};
  Widget& table = theme::Frame(parent, "Stats", place);
  const float rowHeight = table.Height() / std::size(names);
  const float nameWidth = fontSize * 3.5f;
  for (float top = 0; const Text& name : names) {
    Widget& row = theme::Frame(table, name.en, AcrossTop(top, rowHeight));
    // Short of the track, so that a name that starts on the right does not touch it.
    theme::Caption(row, "Name", Left(0, 0, nameWidth - fontSize / 2, rowHeight), name,
                   theme::kNote.Sized(fontSize).Left());
    theme::Well(row, "Track", Right(0, 0, table.Width() - nameWidth, fontSize * 0.8f), fontSize * 0.4f);
    top += rowHeight;
  }
  return table;
}

// Works on a table from StatTable, whose rows it takes by index: 0 is force, 1 aim, 2 spin and 3
// time. The order of the names there and of the bars here must stay the same, or a value would
// appear beside the wrong name.
CueStatBars AddStatBars(Widget& table, Color color) {
  const auto bar = [&](std::size_t row) -> ProgressBar& {
    Sprite& fill =
        theme::Icon(*table.object().Children()[row]->Find("Track"), "Bar", Fill(), "bar_plain", color);
    ProgressBar& added = fill.object().Add<ProgressBar>();
    added.fill = fill;
    return added;
  };
  CueStatBars bars;
  bars.forceSlider = bar(0);
  bars.aimSlider = bar(1);
  bars.spinSlider = bar(2);
  bars.timeSlider = bar(3);
  return bars;
}

// Adds a face for every kind to one row, with all of them hidden. The component shows the ones
// that the offer contains, and several can stand side by side.
void AddItemFaces(ItemCard& card, const Place& place, Vector2 faceSize) {
  Grid& row = theme::Row(card, "Items", place, 12);
  AddCueFace(card, row, faceSize);
  AddBoxFace(card, row, faceSize);
  AddAmountFace(row, faceSize, {"Coins", "سکه"}, "coin_pile", card.coinRoot, card.coinCountLbl);
  AddAmountFace(row, faceSize, {"Cash", "اسکناس"}, "cash_pile", card.cashRoot, card.cashCountLbl);
  AddAmountFace(row, faceSize, {"Spins", "گردونه"}, "spin_wheel", card.spinRoot, card.spinCountLbl);
  AddAmountFace(row, faceSize, {"Scratchers", "کارت شانس"}, "minig-scratch-button", card.scratchRoot,
                card.scratchCountLbl);

  const Face avatar = AddFace(row, faceSize, {"Avatar", "چهره"}, theme::kHeading);
  card.avatarRoot = avatar.root.object();
  card.avatarNameLbl = avatar.value;
  // A stand-by picture fills the face until the avatar's own is set.
  card.avatarIcon = theme::Icon(avatar.art, "Icon", Fill(8), "default");

  const Face chat = AddFace(row, faceSize, {"Chat pack", "بسته گفتگو"}, theme::kHeading);
  card.chatRoot = chat.root.object();
  card.chatNameLbl = chat.value;
  theme::Icon(chat.art, "Icon", Fill(8), "chat", theme::kSky.top);
}

UIOfferPrefab& OfferCard(Parent parent, const std::string& name, const Place& place, Vector2 faceSize) {
  auto& card = theme::Frame(parent, name, place).object().Add<UIOfferPrefab>();
  // The bottom inset of 72 keeps the faces clear of the price tag, which FinishOffer puts there.
  AddItemFaces(card, Fill(0, 0, 0, 72), faceSize);
  FinishOffer(card, Bottom(0, 0, 232, theme::kButtonHeight));
  return card;
}

UIOfferPrefab& OfferStrip(Parent parent, const std::string& name) {
  auto& card = theme::Card(parent, name, Center(584, 128), theme::kPlum).object().Add<UIOfferPrefab>();
  // The insets leave 584 - 12 - 200 = 372 by 128 - 24 = 104, which is room for one face of 360.
  // The 200 at the right hold the price tag, 168 wide and 24 from the edge.
  AddItemFaces(card, Fill(12, 12, 200, 12), {360, 104});
  FinishOffer(card, Right(24, 0, 168, theme::kButtonHeight));
  return card;
}

// Every price in real money is one, and this version takes no money, so the tag says so when tapped.
Box& PriceTag(Parent parent, const Place& place) {
  Box& tag = theme::Well(parent, "Price", place);
  tag.style.border = theme::kGold.bottom;
  // The manager and its popup are read at the tap, so a tag can be built before either is ready.
  theme::Tappable(tag, [] { UIManager::instance->popup->ShowNoPurchases(); });
  return tag;
}

// The shop sets this as its currency item prefab, so it makes one new card under the given parent
// for each call and leaves the texts and the icon to be filled in.
UICurrencyItem& PackCard(SceneObject& parent) {
  auto& pack = theme::Card(parent, "Pack", Center(kPackSize.x, kPackSize.y)).object().Add<UICurrencyItem>();
  theme::Icon(pack, "Glow", Top(0, 0, 140, 132), "glow", theme::kGoldColor.WithAlpha(0.22f));
  pack.icon = theme::Icon(pack, "Icon", Top(0, 20, 96, 96));
  AddPackAmounts(pack);

  Sprite& ribbon = theme::Icon(pack, "Hint", Top(0, -6, 136, 26), "bar_warning");
  pack.hintBg = ribbon.object();
  pack.hintLbl = theme::Value(ribbon, "Text", Fill(8, 0, 8, 0), theme::kSmall);

  // Amount and unit are separate labels that grow with their text, so the pair stays together in
  // the tag for short and long prices alike.
  Grid& price = theme::Row(PriceTag(pack, AcrossBottom(14, 46, 16)), "Line", Fill(), 6);
  pack.priceLbl = theme::Value(price, "Amount", Center(0, 32), theme::kMoney.Sized(24).GrowingWide());
  pack.priceUnitLbl = theme::Value(price, "Unit", Center(0, 32), theme::kMoney.Sized(24).GrowingWide());
  return pack;
}

theme::ListParts Shelf(Parent parent, const std::string& name, const Place& place) {
  const theme::ListParts list = theme::List(parent, name, place, Grid::Arrangement::horizontal, 16);
  // A pivot in the middle keeps a row that is shorter than the shelf centred in it.
  list.scroll.contentPivot = {0.5f, 0.5f};
  return list;
}

}  // namespace shop_parts

}  // namespace lumen
