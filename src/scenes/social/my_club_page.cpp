// The player's own club: its card, its members, the requests to join and the admin panel.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/ui_club.h"
#include "social/ui_club_admin_panel.h"

namespace lumen {
namespace {

using theme::Parent;

constexpr float kCardWidth = 400;
// The height of the bar, also used to end the member list above it and to start the sheet over it,
// so the three move together.
constexpr float kRequestBarHeight = 56;
constexpr int kRequestsDepth = 40;

void BuildIdentity(UIClub& club, Parent card) {
  Box& band = theme::CardHeader(card, "Band", 136, theme::kSky);
  club.logoIcon = theme::Icon(band, "Logo", Left(16, 0, 104, 104));
  club.nameLbl = theme::Value(band, "ClubName", TopLeft(136, 24, 248, 44), theme::kTitle.Left());
  club.countryIcon = theme::Icon(band, "Flag", TopLeft(136, 78, 42, 28));
  // The sign has its own label from 192 to 208, where the id begins, so idLbl takes the bare id.
  theme::Value(band, "Hash", TopLeft(192, 78, 16, 28), theme::kHeading.Sized(20), "#");
  club.idLbl = theme::Value(band, "Id", TopLeft(208, 78, 176, 28), theme::kHeading.Sized(20).Left());
  club.descriptionLbl =
      theme::Value(card, "Description", AcrossTop(144, 64, 24), theme::kBody.Sized(18).Wrapped());
}

// Lays out six wells in two columns and three rows. Two wells of 180 with 8 between them fill 368,
// the card's width less 32.
void BuildFigures(UIClub& club, Parent card) {
  Widget& figures = theme::Frame(card, "Figures", Top(0, 216, kCardWidth - 32, 288));
  // Makes the well at a column and a row and returns the label for its value. The cell in column
  // 1, row 2 starts at 188 across and 196 down, and ends at 284 of the 288. The English title also
  // serves as the widget's name.
  const auto add = [&figures](int column, int row, const theme::Text& title, Color color) -> Label& {
    Box& well = theme::Well(figures, title.en, TopLeft(column * 188.f, row * 96.f + 4, 180, 88));
    theme::Caption(well, "Title", AcrossTop(10, 26, 8), title, theme::kNote);
    return theme::Value(well, "Value", AcrossBottom(12, 36, 8), theme::kMoney.Colored(color));
  };
  // The league takes the cell of column 0, row 0, with an icon and a timer in place of a title and
  // a value. It is placed by hand, so its numbers must match those in the lambda.
  Box& league = theme::Well(figures, "League", TopLeft(0, 4, 180, 88));
  club.leagueIcon = theme::Icon(league, "Icon", Left(8, 0, 64, 64));
  club.leegueTimerLbl = theme::Value(league, "Timer", Fill(76, 8, 8, 8), theme::kSmall.Sized(18));
  club.membersCountLbl = add(1, 0, {"Members", "اعضا"}, theme::kTextColor);
  club.ScoreLbl = add(0, 1, {"This week", "این هفته"}, theme::kGoldColor);
  club.totalScoreLbl = add(1, 1, {"Total score", "امتیاز کل"}, theme::kGoldColor);
  club.typeLbl = add(0, 2, {"Admission", "پذیرش"}, theme::kTextColor);
  club.scoreRequiredLbl = add(1, 2, {"Winnings needed", "برد لازم"}, theme::kTextColor);
}

void BuildClubCard(UIClub& club, Parent page) {
  Box& card = theme::Card(page, "ClubCard", LeftColumn(kCardWidth));
  BuildIdentity(club, card);
  BuildFigures(club, card);
  // Two buttons of 180 and the gap of 8 fill the 368 between the insets of 16, so a third one
  // would not fit at this width.
  Grid& buttons = theme::Row(card, "Buttons", AcrossBottom(16, theme::kButtonHeight, 16), 8);
  club.buttonsGrid = buttons;
  club.editBtn = theme::TextButton(buttons, "Edit", Center(180, theme::kButtonHeight), {"Edit", "ویرایش"},
                                   theme::kSky, theme::Call(club, &UIClub::OpenEditClubPage));
  // Unlike Edit, this button gets no action here, so what it does has to be attached through
  // leaveBtn.
  club.leaveBtn = theme::TextButton(buttons, "LeaveClub", Center(180, theme::kButtonHeight),
                                    {"Leave", "خروج"}, theme::kWarning);
}

// Builds one row of the member list. The whole row is the button for the admin panel, and the call
// is bound to the row's own component, which knows whose row it is.
UIClubMemberPrefab& BuildMemberRow(SceneObject& list) {
  const auto row = TintedRow(list, "Member");
  auto& member = row.root.object().Add<UIClubMemberPrefab>();
  theme::Tappable(row.root, theme::Call(member, &UIClubMemberPrefab::OpenAdminPanel));
  member.bg = row.bg;
  member.playerColor = kOwnRowColor;
  member.normalColor = kRowColor;
  // The medals end at 56, where the small number begins, so a row has room for both side by side.
  member.rankIcons = PlaceMedals(row, Left(16, 0, 40, 40), false);
  member.rankLbl =
      theme::Value(row, "Position", Left(56, 12, 16, 20), theme::kSmall.Colored(theme::kQuietColor));

  const auto portrait = theme::Portrait(row, "Avatar", Left(80, 0, 56, 56));
  member.avatarIcon = portrait.icon;
  member.downloadedAvatar = portrait.photo;
  const auto level = theme::LevelBadge(row, "Level", Left(144, 0, 40, 40));
  member.memberRankIcon = level.icon;
  member.memberRankLbl = level.value;
  member.memberNameLbl = theme::Value(row, "Name", TopLeft(196, 8, 320, 30), theme::kHeading.Left());
  member.memberTypeLbl =
      theme::Value(row, "Role", TopLeft(196, 38, 320, 26), theme::kNote.Left().Colored(Color::Rgb(0xC4D2E8)));
  member.countryIcon = theme::Icon(row, "Flag", Right(192, 0, 42, 28));
  member.scoreLbl = theme::Price(row, "Score", Right(20, 0, 160, 32), "coin", theme::kHeading.Right()).value;
  return member;
}

// Builds one row of the requests. It gets a colour for joining and one for leaving along with its
// background, so both kinds of request can use the same row.
UIRequestPrefab& BuildRequestRow(SceneObject& list) {
  const auto row = TintedRow(list, "Request");
  auto& request = row.root.object().Add<UIRequestPrefab>();
  request.bg = row.bg;
  request.joinColor = Color::Rgb(0x1E6A66);
  request.leaveColor = Color::Rgb(0x7A3A42);

  const auto portrait = theme::Portrait(row, "Avatar", Left(12, 0, 56, 56));
  request.avatarIcon = portrait.icon;
  request.downloadedAvatar = portrait.photo;
  const auto level = theme::LevelBadge(row, "Level", Left(76, 0, 40, 40));
  request.rankIcon = level.icon;
  request.rankLbl = level.value;
  request.nameLbl = theme::Value(row, "Name", TopLeft(128, 8, 320, 30), theme::kHeading.Left());
  request.requestTypeLbl =
      theme::Value(row, "Wish", TopLeft(128, 38, 320, 26), theme::kBody.Sized(18).Left());
  // Neither of the two buttons has an action here; they are kept as references so that one can be
  // attached. The reject button starts at 152 from the right, 12 clear of the other, which ends at
  // 12 + 128 = 140.
  request.rejectButton =
      theme::TextButton(row, "Reject", Right(152, 0, 128, 48), {"Reject", "رد"}, theme::kWarning);
  request.acceptButton = theme::TextButton(row, "Approve", Right(12, 0, 128, 48), {"Approve", "تایید"});
  return request;
}

// A bar under the members, from which the list folds out over them.
void BuildRequests(UIClub& club, Parent column) {
  // The root is just as high as the bar. The sheet hangs on it but begins 64 above its bottom
  // edge, so it stands over the members without taking room from them.
  Widget& root = theme::Frame(column, "Requests", AcrossBottom(0, kRequestBarHeight));
  // A panel of its own lifts the bar and the sheet together over the member rows, which share the
  // column.
  root.object().Add<Panel>().depth = kRequestsDepth;
  club.requestsRoot = root.object();
  // The bar and the blocker behind the sheet share one toggle. The blocker is therefore to be
  // active just while the list is open; otherwise a tap elsewhere would unfold it. Its object is
  // kept for that.
  const theme::Action toggle = theme::Call(club, &UIClub::ToggleRequestsList);
  club.requestsBgCollider = theme::Blocker(root, "Outside", toggle).object();

  Box& sheet = theme::Card(root, "Sheet", AcrossBottom(kRequestBarHeight + 8, 344));
  // Makes the sheet take the taps that land on it. Without it they could reach the blocker behind
  // and fold the list while it is in use.
  sheet.object().Add<HitArea>();
  Wire(club.requests, theme::List(sheet, "List", Fill(12, 8, 12, 8)), BuildRequestRow);
  theme::FadeIn(sheet);
  // The sheet slides from an offset of 32 to its resting place. The club keeps this tween to drive
  // the folding.
  club.requestTween = theme::Slide(sheet, {0, 32}, {0, 0});

  Button& bar = theme::TextButton(root, "RequestBar", Fill(), {}, theme::kQuiet, toggle);
  club.requestTitle = bar.Caption();
  // Both arrows lie on the same spot of the bar, so one has to be hidden while the other shows.
  club.requestsArrowUp = theme::Icon(bar, "Up", Right(16, 0, 32, 32), "arrow_up");
  club.requestsArrowDown = theme::Icon(bar, "Down", Right(16, 0, 32, 32), "arrow_down");
  club.requestColor = theme::kGoColor;
  club.noRequestColor = theme::kQuietColor;
}

// It stands over the club's card, beside the row that was lifted.
void BuildAdminPanel(const GameScene& scene, UIClub& club) {
  // One above the focus depth puts the panel over a row that was lifted to that depth. The layer
  // hangs on the club and not on its page, so it is not part of the page's own tree.
  SceneObject& root = theme::Layer(club, "AdminPanel", UIClubAdminPanel::kFocusDepth + 1).object();
  root.SetActive(false);
  scene.AddPage(root, {});
  // The layer must carry a Widget, as the pointer is used unchecked. The flag ties the fade to the
  // showing of the panel, which starts hidden.
  theme::FadeIn(*root.Get<Widget>()).playsWhenShown = true;
  UIClubAdminPanel& panel = root.Add<UIClubAdminPanel>();
  club.adminPanel = panel;
  // The blocker has no colour, so the screen behind stays as bright as it was while a tap beside
  // the card closes the panel.
  theme::Blocker(root, "Close", theme::Call(panel, &UIClubAdminPanel::Close), Color::kClear);

  // The card is built with a height of 0, because the number of actions on show can differ. It is
  // kept as panel.bg, through which it has to be given a height.
  Box& card = theme::Card(root, "Card", Center(-360, 0, 320, 0));
  card.object().Add<HitArea>();
  panel.bg = card;
  panel.clientNameLbl = theme::Value(card, "Name", AcrossTop(8, 36, 16), theme::kHeading);
  panel.grid = theme::Column(card, "Actions", Fill(16, 44, 16, 0), 0);
  // Cells of 60 leave 12 between buttons of 48, which is why the column itself has a gap of 0.
  // Three actions take 180, and the full eight take 480.
  panel.grid->cellHeight = 60;
  // Adds a button to the column and returns it without an action. It uses panel.grid, so the grid
  // must be set first, and the order of the calls below is the order on the card.
  const auto add = [&panel](const std::string& name, const theme::Text& text,
                            const theme::Skin& skin) -> Button& {
    return theme::TextButton(panel.grid, name, Across(48), text, skin);
  };
  panel.profileBtn = add("Profile", {"View profile", "دیدن پروفایل"}, theme::kSky);
  panel.promoteOfficerBtn = add("MakeOfficer", {"Promote to officer", "ارتقا به افسر"}, theme::kGo);
  panel.promoteColeaderBtn = add("MakeColeader", {"Promote to co-leader", "ارتقا به معاون"}, theme::kGo);
  // Both demotions go down one step: an officer becomes a member, and a co-leader becomes an
  // officer.
  panel.removeOfficerBtn = add("RemoveOfficer", {"Demote to member", "تنزل به عضو"}, theme::kQuiet);
  panel.removeColeaderBtn = add("RemoveColeader", {"Demote to officer", "تنزل به افسر"}, theme::kQuiet);
  panel.TransferOwnerBtn = add("HandOver", {"Hand over the lead", "واگذاری رهبری"}, theme::kGold);
  panel.KickBtn = add("Kick", {"Kick", "اخراج"}, theme::kWarning);
  panel.BanBtn = add("Ban", {"Ban", "مسدود کردن"}, theme::kWarning);
}

}  // namespace

// Builds the page hidden, with the club's card on the left and the people on the right. The
// members and the requests share that column, so the requests can unfold over the members.
void BuildMyClubPage(const GameScene& scene, UIClub& club, Widget& body) {
  Widget& page = theme::Frame(body, "MyClubPage");
  page.object().SetActive(false);
  club.clubPage = page.object();
  BuildClubCard(club, page);

  Widget& column = theme::Frame(page, "People", RightOfColumn(kCardWidth));
  // The bottom inset of 64 is the bar of 56 and a gap of 8, so the last member is not hidden
  // behind the requests.
  Wire(club.members, theme::List(column, "Members", Fill(0, -4, 0, kRequestBarHeight + 8)), BuildMemberRow);
  BuildRequests(club, column);
  BuildAdminPanel(scene, club);
}

}  // namespace lumen
