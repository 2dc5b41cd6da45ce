// A leaderboard: the period and its rewards on a card, beside the places.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/leaderboard.h"
#include "social/ui_leaderboard.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;

constexpr float kCardWidth = 320;
// Sets the number of reward wells on the card. Three end at 232 + 2 * 72 + 64 = 440, just above
// the hint at 448, so a fourth would run into it. The hint also says three in words.
constexpr int kRewardedPlaces = 3;
constexpr float kTitlesHeight = 28;
// From the right end of a row.
constexpr float kMembersColumn = 272;
// Shared by the column's title and the rows, so that the two stay in line. The column covers 272
// to 376 from the right.
constexpr float kMembersWidth = 104;

// The coin and the trophy are both built and kept as objects, so either can be switched off. The
// amount starts with no width and grows with its number.
void BuildScore(UIBoardMemberPrefab& member, Parent row) {
  Grid& score = theme::Row(row, "Score", Right(20, 0, 160, 32), 8, 1);
  member.coinIcon = theme::Icon(score, "Coin", Center(28, 28), "coin").object();
  member.winIcon = theme::Icon(score, "Win", Center(28, 28), "trophy").object();
  member.scoreLbl = theme::Value(score, "Amount", Center(0, 32), theme::kHeading.GrowingWide());
}

// The avatar, the photo and the club's logo lie on top of one another, as one row design serves
// boards of players and of clubs. In the frame of 56 they measure 56, 52 and 60.
void BuildFace(UIBoardMemberPrefab& member, Parent row) {
  Widget& face = theme::Frame(row, "Face", Left(80, 0, 56, 56));
  member.avatarIcon = theme::Icon(face, "Avatar", Fill());
  member.downloadedAvatar = theme::Photo(face, "Photo", Fill(2));
  member.clubLogo = theme::Icon(face, "Logo", Fill(-2));
  // The negative offsets hang the badge over the corner of the face. Its right edge comes to 80 +
  // 56 + 18 = 154, still short of the name at 168.
  const auto level = theme::LevelBadge(face, "Level", BottomRight(-18, -4, 36, 36));
  member.levelIcon = level.icon;
  member.levelLbl = level.value;
}

// Builds a place for the scrolling list as well as the fixed row of the player's own, which is why
// the name and the place are parameters.
UIBoardMemberPrefab& BuildPlace(Parent parent, const std::string& name, const Place& place) {
  const auto row = TintedRow(parent, name, place);
  auto& member = row.root.object().Add<UIBoardMemberPrefab>();
  theme::Tappable(row.root, theme::Call(member, &UIBoardMemberPrefab::OpenProfile));
  member.bg = row.bg;
  member.playerColor = kOwnRowColor;
  member.normalColor = kRowColor;
  // The medals and the number are both centred 40 from the left, so a place is meant to show one
  // or the other.
  member.rankIcons = PlaceMedals(row, Left(18, 0, 44, 44), true);
  member.rankLbl = theme::Value(row, "Place", Left(8, 0, 64, 36), theme::kHeading);
  BuildFace(member, row);
  // The right inset is 272 + 104 + 8 = 384, so a long name stops 8 before the members column.
  member.nameLbl =
      theme::Value(row, "Name", Fill(168, 0, kMembersColumn + kMembersWidth + 8, 0), theme::kHeading.Left());
  member.membersCountLbl =
      theme::Value(row, "Members", Right(kMembersColumn, 0, kMembersWidth, 32), theme::kHeading);
  member.countryIcon = theme::Icon(row, "Flag", Right(200, 0, 42, 28));
  BuildScore(member, row);
  // The button starts in the members column, 272 to 320 from the right, where it would cover the
  // count. It is kept as an object so that it can be hidden on its own.
  member.challengeBtn = theme::IconButton(row, "Challenge", Right(kMembersColumn, 0, 48, 48), "play",
                                          theme::Call(member, &UIBoardMemberPrefab::Challenge), theme::kGo)
                            .object();
  return member;
}

void BuildSummary(UILeaderboard& board, Parent area) {
  Box& card = theme::Card(area, "Summary", LeftColumn(kCardWidth));
  Box& band = theme::CardHeader(card, "Band", 136, theme::kPlum);
  theme::Icon(band, "Cup", Left(16, 0, 96, 96), "trophy");
  // The English and the Persian label get the same place, so one of them has to be hidden. The two
  // titles further down are laid out the same way.
  const Place period = TopLeft(128, 24, 176, 44);
  board.typeLbl = theme::Value(band, "Period", period, theme::kTitle.Left());
  board.typeLblFa = theme::Value(band, "PeriodFa", period, theme::kTitle.Left());
  board.timerLbl =
      theme::Price(band, "TimeLeft", TopLeft(128, 76, 176, 32), "clock", theme::kHeading.Left()).value;

  const Place title = AcrossTop(148, 36, 16);
  board.titleLblEn = theme::Value(card, "Title", title, theme::kHeading.Sized(24));
  board.titleLblFa = theme::Value(card, "TitleFa", title, theme::kHeading.Sized(24));
  theme::Caption(card, "Rewards", AcrossTop(196, 28, 16), {"Rewards", "جایزه‌ها"}, theme::kNote);
  // The wells are added from the first place down, so the index in rewardLbls is the place counted
  // from 0. Their tops are at 232, 304 and 376.
  for (int place = 0; place < kRewardedPlaces; ++place) {
    Box& well = theme::Well(card, "Reward", AcrossTop(232 + static_cast<float>(place) * 72, 64, 24));
    Medal(well, Left(12, 0, 44, 44), place, true);
    board.rewardLbls.emplace_back(
        theme::Price(well, "Prize", Right(20, 0, 176, 36), "cash", theme::kMoney.Right()).value);
  }
  theme::Caption(card, "Hint", AcrossTop(448, 48, 32),
                 {"The top three are paid when the time is up.",
                  "سه رتبه برتر در پایان مهلت جایزه می‌گیرند."},
                 theme::kNote.Wrapped());
}

void BuildPlaces(UILeaderboard& board, Parent area) {
  Widget& column = theme::Frame(area, "Places", RightOfColumn(kCardWidth));
  // The titles stand outside the list and do not scroll. Their offsets repeat those of the rows,
  // 168 for the name and 20 from the right for the score, and have to be changed together with
  // them.
  theme::Caption(column, "NameTitle", TopLeft(168, 0, 200, kTitlesHeight), {"Name", "نام"},
                 theme::kNote.Left());
  theme::Caption(column, "ScoreTitle", TopRight(20, 0, 160, kTitlesHeight), {"Score", "امتیاز"},
                 theme::kNote.Right());
  board.clubMembersTitle =
      theme::Caption(column, "MembersTitle", TopRight(kMembersColumn, 0, kMembersWidth, kTitlesHeight),
                     {"Members", "اعضا"}, theme::kNote)
          .object();
  // The members title starts hidden, and its object is kept so that a board with that column can
  // show it.
  board.clubMembersTitle->SetActive(false);

  // The list ends 16 above the player's own row, and the rule lies in the middle of that gap: 7
  // below it, 2 for the line and 7 above. The lambda returns a reference, so the row itself is
  // passed on and not a copy.
  Wire(
      board.rows, theme::List(column, "List", Fill(0, kTitlesHeight, 0, kRowHeight + 16)),
      [](SceneObject & list) -> auto& { return BuildPlace(list, "Row", Across(kRowHeight)); });
  theme::Patch(column, "Rule", AcrossBottom(kRowHeight + 7, 2, 8), theme::kLineColor);
  // The player's own row is outside the list, so it stays in view while the places scroll. It
  // starts hidden.
  board.clientPlace = BuildPlace(column, "OwnRow", AcrossBottom(0, kRowHeight));
  board.clientPlace->object().SetActive(false);

  Box& loading = theme::Well(column, "Loading", Center(96, 96), 48);
  theme::Spinner(loading, "Spinner", Fill(20));
  board.loading = loading.object();
}

}  // namespace

// The component goes on the host and the widgets into the area, so a board can be placed in a part
// of some other page. It leaves clubLeageBtn unset, as the button for the club board belongs to
// the full page.
UILeaderboard& BuildBoard(SceneObject& host, Widget& area) {
  UILeaderboard& board = host.Add<UILeaderboard>();
  BuildSummary(board, area);
  BuildPlaces(board, area);
  return board;
}

void BuildLeaderboardPage(const GameScene& scene) {
  // The arrow's action keeps the manager and not the board, because the page is created before its
  // board. It looks up ui.leaderboard when it is pressed, and by then the board must be there.
  UIManager& ui = scene.ui;
  // Its arrow steps back from the club board first, so the back key presses it before anything else.
  const auto page = FullScreen(scene.screens, "LeaderboardPage", {"Rankings", "رده‌بندی"},
                               [&ui] { ui.leaderboard->Close(); });
  scene.AddPage(page.root, {UIState::leaderboard});
  ui.leaderboard = BuildBoard(page.root, page.body);
  // This has to follow the assignment of ui.leaderboard, through which the button is stored. The
  // action looks up Leaderboard::instance at the press, so the instance may be created after the
  // page.
  ui.leaderboard->clubLeageBtn = theme::TextButton(page.header, "ClubBoard", Right(40, 0, 240, 56),
                                                   {"Club league", "لیگ کلاب‌ها"}, theme::kSky,
                                                   [] { Leaderboard::instance->GetClubWeeklyBoard(); })
                                     .object();
}

}  // namespace lumen
