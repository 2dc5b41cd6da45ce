// The two profile popups, and the card on which an avatar is bought and chosen.

#include "scenes/lobby/player_screens.h"
#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "ui/lobby/ui_avatar_prefab.h"
#include "ui/lobby/ui_profile.h"
#include "ui/lobby/ui_trophy.h"
#include "ui/shop/ui_cue.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;

// Both profiles are laid out on this canvas, and the places below are worked out against it. The
// shelf, for example, holds the cue card from 32 to 448, the club from 464 to 784 and the latest
// achievements from 800 to 1088, which leaves the margin of 32 at the right.
constexpr Vector2 kPopupSize{1120, 640};
constexpr float kMargin = 32;
// The backend refuses a longer name.
constexpr int kLongestName = 24;
constexpr int kAchievementSlots = 3;
constexpr float kShelfTop = 280;
// The shelf ends at 280 + 144 = 424 and the trophies start at 640 - 24 - 176 = 440, so it can grow
// by 16 before the two meet.
constexpr float kShelfHeight = 144;

// Builds what both profiles have in common. The name is left out, because it is an input field on
// the player's own profile and a plain label on another's.
void BuildIdentity(UIProfile& profile, Parent card) {
  const auto portrait = theme::Portrait(card, "Portrait", TopLeft(kMargin, 24, 136, 136));
  profile.avatar = portrait.icon;
  profile.downloadedAvatar = portrait.photo;
  profile.vipIcon = theme::Icon(portrait, "Vip", TopLeft(-8, -8, 40, 40));

  Grid& facts = theme::Row(card, "Facts", TopLeft(192, 80, 376, 28), 8, 0);
  theme::Caption(facts, "IdTitle", Center(56, 28), {"Player", "شناسه"}, theme::kNote.Left());
  profile.idLbl = theme::Value(facts, "Id", Center(0, 28), theme::kHeading.Sized(20).GrowingWide());
  profile.countryIcon = theme::Icon(card, "Flag", TopLeft(192, 124, 42, 28));
  profile.countryNamelbl = theme::Value(card, "Country", TopLeft(244, 124, 144, 28), theme::kBody.Left());
  profile.coinBalanceLbl = theme::MoneyPill(card, "Coins", TopLeft(400, 116, 168, 44), "coin").value;
}

// The level badge spans 132 to 182 and the bar starts at 164, so the badge covers the bar's first
// 18 units. The count inside the bar is inset by 20 at its left to stay clear of it.
void BuildRank(UIProfile& profile, Parent card) {
  Sprite& plate = theme::ListRow(card, "Rank", TopLeft(592, 24, 440, 136));
  profile.rankIcon = theme::Icon(plate, "Icon", Left(16, 0, 104, 104));
  profile.rankTypeLbl = theme::Value(plate, "Title", TopLeft(136, 20, 280, 40), theme::kTitle.Left());
  profile.xpProgress = theme::Bar(plate, "Xp", TopLeft(164, 80, 252, 26));
  profile.xpValueLbl = theme::Value(profile.xpProgress, "Count", Fill(20, 0, 8, 0), theme::kSmall);
  profile.rankLbl = theme::LevelBadge(plate, "Level", TopLeft(132, 68, 50, 50)).value;
}

void BuildStatistics(UIProfile& profile, Parent card) {
  // Six wells of 166 with five gaps of 12 take 996 + 60 = 1056, exactly the width between the two
  // margins. A seventh figure needs narrower wells.
  Grid& row = theme::Row(card, "Statistics", AcrossTop(176, 88, kMargin), 12);
  // The English title also names the well's object, so that name is the same in either language.
  // The returned label is what the profile keeps, to write the figure into later.
  const auto add = [&row](const theme::Text& title, Color color = theme::kTextColor) -> Label& {
    Box& well = theme::Well(row, title.en, Center(166, 88));
    theme::Caption(well, "Title", AcrossBottom(10, 26, 8), title, theme::kNote);
    return theme::Value(well, "Value", AcrossTop(10, 40, 8), theme::kTitle.Sized(28).Colored(color));
  };
  profile.totalWinningLbl = add({"Winnings", "کل بردها"}, theme::kGoldColor);
  profile.gamesWonLbl = add({"Games won", "بازی‌های برده"});
  profile.winPercentageLbl = add({"Win rate", "درصد برد"});
  profile.tournomentsWonLbl = add({"Tournaments", "جام‌های برده"});
  profile.winSteakLbl = add({"Win streak", "برد پیاپی"});
  profile.ballsPotedLbl = add({"Balls potted", "توپ‌های انداخته"});
}

void BuildClub(UIProfile& profile, Parent card, bool canInvite) {
  Sprite& plate = theme::ListRow(card, "Club", TopLeft(464, kShelfTop, 320, kShelfHeight));
  profile.clubIcon = theme::Icon(plate, "Logo", Left(12, 0, 96, 96));
  Grid& column = theme::Column(plate, "Details", Fill(120, 8, 16, 8), 4, 0.5f);
  theme::Caption(column, "Title", Across(26), {"Club", "کلاب"}, theme::kNote.Left());
  profile.clubLbl = theme::Value(column, "Name", Across(36), theme::kHeading.Left());
  // On the player's own profile the method ends here, so `inviteBtn` stays unset there.
  if (!canInvite) return;
  profile.inviteBtn = theme::TextButton(column, "InviteButton", Across(44), {}, theme::kGo,
                                        theme::Call(profile, &UIProfile::InviteToClub));
}

void BuildLatestAchievements(UIProfile& profile, Parent card) {
  Sprite& plate = theme::ListRow(card, "Latest", TopRight(kMargin, kShelfTop, 288, kShelfHeight));
  theme::Caption(plate, "Title", AcrossTop(10, 28, 16),
                 {"Latest achievements", "تازه‌ترین دستاوردها"}, theme::kNote);
  // Sockets and medals share one strip, gap and slot size, so that a medal lies exactly over its
  // socket. Three slots of 80 with two gaps of 12 fill the 264 left of the plate's 288. Changing
  // one row without the other pulls them apart.
  const Place strip = AcrossBottom(16, 80, 12);
  Grid& sockets = theme::Row(plate, "Sockets", strip, 12, 0);
  profile.achiGrid = theme::Row(plate, "Medals", strip, 12, 0);
  for (int slot = 0; slot < kAchievementSlots; ++slot) {
    theme::Icon(theme::Well(sockets, "Socket", Center(80, 80), 40), "Star", Fill(22), "star",
                Color::kWhite.WithAlpha(0.12f));
    // The medals go in from slot 0 upwards, so an index in this list is also the index of the
    // socket beneath.
    profile.latesAchievements.emplace_back(theme::Icon(profile.achiGrid, "Medal", Center(80, 80)));
  }
}

// A template: it makes one entry under the given list and hands back its component. Nothing calls
// it while the popup is built; BuildTrophies stores it for the profile to use later. Its height of
// 152 fits the 168 that the trophy list has inside its well.
UITrophy& BuildTrophy(SceneObject& list) {
  UITrophy& trophy = theme::Frame(list, "Trophy", Center(136, 152)).object().Add<UITrophy>();
  trophy.icon = theme::Icon(trophy, "Icon", Top(0, 4, 92, 92));
  trophy.nameLbl = theme::Value(trophy, "Name", AcrossTop(98, 24), theme::kSmall);
  trophy.countLbl =
      theme::Value(trophy, "Count", AcrossTop(122, 26), theme::kHeading.Sized(20).Colored(theme::kGoldColor));
  return trophy;
}

void BuildTrophies(UIProfile& profile, Parent card) {
  Sprite& best = theme::ListRow(card, "BestTrophy", BottomLeft(kMargin, 24, 166, 176));
  theme::Caption(best, "Title", AcrossTop(10, 28, 8), {"Best trophy", "بهترین جام"}, theme::kNote);
  // The faint trophy is smaller than the real icon that follows at nearly the same spot, so it
  // serves as the look of the empty place.
  theme::Icon(best, "Empty", Center(0, -18, 36, 36), "trophy", Color::kBlack.WithAlpha(0.3f));
  profile.currentTrophyIcon = theme::Icon(best, "Icon", Center(0, 2, 96, 96));
  profile.currentTrophyNameLbl = theme::Value(best, "Name", AcrossBottom(10, 24, 8), theme::kSmall);

  Box& well = theme::Well(card, "Trophies", BottomRight(kMargin, 24, 878, 176));
  const auto list = theme::List(well, "List", Fill(4), Grid::Arrangement::horizontal);
  profile.trophyPrefab = BuildTrophy;
  profile.trophiesGrid = list.grid;
  profile.trophiesScroll = list.scroll;
}

// Gives the player's own profile the controls that change it: the name field and the button that
// leads to the avatars. It fills `nameLbl`, as BuildVisitorsControls does, so the name can be
// written the same way in either popup.
void BuildOwnControls(const GameScene& scene, UIProfile& profile, Parent card) {
  TextInput& input = theme::InputField(card, "NameInput", TopLeft(192, 24, 376, 48), {}, kLongestName);
  theme::Icon(input, "Pencil", Right(12, 0, 24, 24), "edit", theme::kQuietColor);
  // A name that starts on the right stops short of the pencil.
  input.label->SetPlace(Fill(16, 0, 44, 0));
  // Leaving the field submits the name too, so SetName can run without the player confirming the
  // input.
  input.submitsOnLeave = true;
  input.onSubmit.Add(&profile, &UIProfile::SetName);
  profile.nameInput = input;
  // The field's own label doubles as the name label, so a name written through `nameLbl` appears
  // inside the input.
  profile.nameLbl = input.label;
  // The button overlaps the portrait's lower right corner: the portrait ends at 168 and 160, while
  // the button starts at 132 and 122. The capture binds to the UI manager itself and not to the
  // `scene` parameter, because a tap comes long after this call has returned.
  profile.editAvatarBtn = theme::IconButton(
      card, "EditAvatar", TopLeft(132, 122, 44, 44), "edit", [&ui = scene.ui] { ui.GoTo(Shortcut::avatars); },
      theme::kSky);
  scene.NeedsNetwork(*profile.editAvatarBtn, theme::kButtonRadius);
}

void BuildVisitorsControls(UIProfile& profile, Parent card) {
  profile.nameLbl = theme::Value(card, "Name", TopLeft(192, 24, 376, 48), theme::kTitle.Left());
  theme::IconButton(card, "Report", TopRight(16, 80, 48, 48), "warning",
                    theme::Call(profile, &UIProfile::Report), theme::kWarning);
}

// Builds either profile from the same parts; `isOwn` picks the name controls and leaves out the
// invitation to a club. The component is added first, because the parts store their widgets in it
// and bind their buttons to it. The caller has to keep the returned profile in the UI manager.
UIProfile& BuildProfile(const GameScene& scene, const std::string& name, bool isOwn) {
  const auto popup = theme::Popup(scene.popups, name, {}, kPopupSize);
  UIProfile& profile = popup.root.Add<UIProfile>();
  profile.tween = popup.tween;
  profile.bgCollider = popup.blocker.object();

  BuildIdentity(profile, popup);
  isOwn ? BuildOwnControls(scene, profile, popup) : BuildVisitorsControls(profile, popup);
  BuildRank(profile, popup);
  BuildStatistics(profile, popup);
  profile.cue = BuildProfileCueCard(popup, TopLeft(kMargin, kShelfTop, 416, kShelfHeight),
                                    theme::Call(profile, &UIProfile::ShowCueListPopup));
  BuildClub(profile, popup, /*canInvite=*/!isOwn);
  BuildLatestAchievements(profile, popup);
  BuildTrophies(profile, popup);

  // A layer, so that it also covers the list of trophies.
  Panel& top = theme::Layer(popup, "Top", theme::kPopupDepth);
  Box& cover = theme::Card(top, "Loading", Fill());
  // The hit area makes the cover take the taps meant for the controls beneath it while the profile
  // loads.
  cover.object().Add<HitArea>();
  theme::Spinner(cover, "Spinner", Center(72, 72));
  profile.loading = cover.object();
  // The button is built on the same layer as the cover and after it, so that the player can also
  // close a profile that is still loading.
  theme::CloseButton(top, theme::Call(profile, &UIProfile::Close));
  return profile;
}

}  // namespace

void BuildOwnProfile(const GameScene& scene) {
  // The field is set before the next line, which reads the profile's object back through it.
  scene.ui.userProfile = BuildProfile(scene, "OwnProfile", /*isOwn=*/true);
  scene.AddPage(scene.ui.userProfile->object(), {});
}

void BuildRelatedProfile(const GameScene& scene) {
  // Unlike the player's own profile, this one is not registered with AddPage.
  scene.ui.relatedProfile = BuildProfile(scene, "RelatedProfile", /*isOwn=*/false);
}

// Builds one avatar card with its three endings: a button to buy, a button to use, and a notice
// that the avatar is in use. They lie in the same place, so showing two at once would draw one
// over the other.
UIAvatarPrefab& BuildAvatarCard(SceneObject& list) {
  Box& back = theme::Card(list, "AvatarCard", Center(156, 212));
  auto& card = back.object().Add<UIAvatarPrefab>();
  const auto portrait = theme::Portrait(back, "Portrait", Top(0, 12, 132, 132));
  card.icon = portrait.icon;
  card.downloadableIcon = portrait.photo;
  const auto addLabel = [&card](Parent parent, const Place& place, const theme::Text& text, Color color) {
    const auto twin =
        shop_parts::TwinText(parent, "Label", place, text, theme::kTitle.Sized(20).Colored(color));
    // Both lists grow together, so the same index means the same label in either language: 0 is
    // "Use" and 1 is "In use".
    card.engLabels.emplace_back(twin.en);
    card.faLabels.emplace_back(twin.fa);
  };

  const Place action = AcrossBottom(14, 44, 12);
  // The button has no caption of its own. The coin and the cash icon share one spot on it, so they
  // are alternatives, one for each currency.
  card.buyBtn =
      theme::TextButton(back, "Buy", action, {}, theme::kQuiet, theme::Call(card, &UIAvatarPrefab::Buy));
  card.coinIcon = theme::Icon(card.buyBtn, "Coin", Left(8, 0, 28, 28), "coin").object();
  card.cashIcon = theme::Icon(card.buyBtn, "Cash", Left(8, 0, 28, 28), "cash").object();
  card.useBtn = theme::TextButton(back, "Use", action, {}, theme::kSky,
                                  theme::Call(card, &UIAvatarPrefab::Select, true));
  addLabel(card.useBtn, Fill(8, 2, 8, 2), {"Use", "انتخاب"}, Color::kWhite);

  Widget& inUse = theme::Frame(back, "InUse");
  shop_parts::Outline(inUse, "Outline", theme::kGoColor);
  addLabel(inUse, action, {"In use", "انتخاب شده"}, theme::kGoColor);
  // The notice is the whole frame, so that the outline and its label are shown and hidden
  // together.
  card.usingNotice = inUse.object();
  return card;
}

}  // namespace lumen
