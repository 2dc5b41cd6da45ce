// The tournament's page: the seats that fill while the room waits, then the bracket.

#include "scenes/match/match_parts.h"
#include "scenes/match/match_screens.h"
#include "social/ui_chat.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/lobby/ui_tournoment_place.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;
using PlaceType = UITournomentPlace::Type;

constexpr int kMostPlayers = 8;
constexpr Vector2 kPlaceSize{344, 128};
// Four quarter-finals share this height at 138 units each, which leaves 10 between cards that are
// 128 high.
constexpr float kChartHeight = 552;
constexpr float kColumnGap = 56;
constexpr float kLineWidth = 2;
constexpr float kReportSeconds = 3;

struct ReportText {
  MatchReport state;
  const char* en;
  const char* fa;
};

constexpr ReportText kReportTexts[] = {{MatchReport::downTo8, "8 balls to go", "8 توپ مانده"},
                                       {MatchReport::downTo7, "7 balls to go", "7 توپ مانده"},
                                       {MatchReport::downTo6, "6 balls to go", "6 توپ مانده"},
                                       {MatchReport::downTo5, "5 balls to go", "5 توپ مانده"},
                                       {MatchReport::downTo4, "4 balls to go", "4 توپ مانده"},
                                       {MatchReport::downTo3, "3 balls to go", "3 توپ مانده"},
                                       {MatchReport::downTo2, "2 balls to go", "2 توپ مانده"},
                                       {MatchReport::downTo1, "On the last ball", "توپ آخر"},
                                       {MatchReport::started, "Game on!", "بازی شروع شد!"},
                                       {MatchReport::ended, "Good game!", "بازی خوبی بود!"},
                                       {MatchReport::breaking, "Breaking", "ضربه شروع"},
                                       {MatchReport::lostTurn, "Lost the turn", "نوبت را از دست داد"}};

// The reports in one language: `&ReportText::en` or `&ReportText::fa`.
std::vector<Match::MatchState> ReportTexts(const char* ReportText::*language) {
  std::vector<Match::MatchState> reports;
  // The member pointer picks the text to read, so both languages give lists with the same states
  // in the same order.
  for (const ReportText& report : kReportTexts) reports.push_back({report.state, report.*language});
  return reports;
}

// Returns the green card, not the slot around it. Showing or hiding that card leaves the well and
// its empty figure in place, so a free seat keeps its cell in the grid.
SceneObject& BuildReadySlot(Parent grid) {
  Box& slot = theme::Well(grid, "Slot", Center(120, 120), theme::kCardRadius);
  theme::Icon(slot, "Empty", Center(64, 64), "person", theme::kLineColor);
  Box& ready = theme::Card(slot, "Ready", Fill(), theme::kGo);
  theme::Icon(ready, "Player", Center(72, 72), "person");
  theme::Icon(ready, "Tick", BottomRight(8, 8, 28, 28), "check");
  theme::Pulse(ready, 0.5f);
  return ready.object();
}

void BuildReadyView(Parent stage, UITournoment& tournament) {
  Widget& view = theme::Frame(stage, "ReadyView");
  tournament.readyupRoot = view;
  theme::Icon(view, "Glow", Top(0, 32, 240, 240), "glow", theme::kGoldColor.WithAlpha(0.35f));
  theme::Icon(view, "Cup", Top(0, 88, 128, 128), "trophy");

  Box& card = theme::Card(view, "Card", Top(0, 240, 640, 384));
  tournament.readyupStatusLbl = theme::Value(card, "Status", AcrossTop(24, 44, 24), theme::kTitle.Sized(26));
  Grid& slots = theme::Row(card, "Slots", Fill(24, 80, 24, 24), 24);
  slots.arrangement = Grid::Arrangement::wrapped;
  // Four slots of 120 with gaps of 24 take 552 of the 592 units inside the margins, and two rows
  // take 264 of the 280 in height.
  slots.columns = 4;
  tournament.readyupGrid = slots;
  for (int slot = 0; slot < kMostPlayers; ++slot) tournament.readyPlayers.emplace_back(BuildReadySlot(slots));
}

// Where a seat's report stands. Out of the way of long names, it leaves the place where the chart has room:
// to the right of a semi-final, to the left of the final, between the semi-finals. The quarter-finals have
// the semi-finals close beside them, so theirs stays over the end of the row.
struct ReportSide {
  Place place;
  Vector2 tail;
};

// Left and Right count inwards from the row's edge, so a negative offset pushes the balloon out.
// At -158 a semi-final's balloon starts 14 units beyond the row; at -56 a quarter-final's still
// covers the row's last 88 units.
ReportSide ReportSideOf(PlaceType type) {
  constexpr float kWidth = 144;
  constexpr float kHeight = 34;
  constexpr float kOutside = 14;
  // Counted from the balloon's middle, 70 is 2 units inside its short side, so nearly half of the
  // turned square sticks out as the tail.
  constexpr float kTail = kWidth / 2 - 2;
  switch (type) {
    case PlaceType::semi:
      return {Right(-kWidth - kOutside, 0, kWidth, kHeight), {-kTail, 0}};
    case PlaceType::final:
      return {Left(-kWidth - kOutside, 0, kWidth, kHeight), {kTail, 0}};
    default:
      return {Right(-56, 0, kWidth, kHeight), {-kTail, 0}};
  }
}

UITournomentPlace::PlayerUI BuildSeat(Parent place, PlaceType type, const std::string& name, float y) {
  Sprite& row = theme::ListRow(place, name, AcrossTop(y, 44, 6));
  // Icon and photo share the middle at x = 23, and the photo is 2 units smaller on each side, so
  // either can fill the same spot.
  Sprite& icon = theme::Icon(row, "Icon", Left(4, 0, 38, 38));
  Picture& photo = theme::Photo(row, "Photo", Left(6, 0, 34, 34));
  const auto rank = theme::LevelBadge(row, "Rank", Left(46, 0, 34, 34));
  Label& player = theme::Value(row, "Name", Fill(86, 4, 40, 4), theme::kHeading.Sized(20).Left());

  Box& lost = theme::Patch(row, "Lost", Fill(), theme::kShadeColor.WithAlpha(0.6f), theme::kButtonRadius);
  theme::Icon(lost, "Cross", Right(10, 0, 24, 24), "close", theme::kWarningColor);
  PlayTween& won = theme::PopIn(theme::Icon(row, "Won", Right(8, 0, 28, 28), "star"));

  const ReportSide side = ReportSideOf(type);
  const auto report = Balloon(row, "Report", side.place, side.tail, 17);
  // A semi-final's balloon reaches across the gap into the next column, which is built later; the
  // extra depth keeps the balloon on top.
  report.root.depth = 1;
  report.chat.rootTween = Flash(report.root, kReportSeconds);
  return {.avatarIcon = icon,
          .downloadedAvatarIcon = photo,
          .nameLbl = player,
          .rankIcon = rank.icon,
          .rankLbl = rank.value,
          .report = report.chat,
          .loseFg = lost.object(),
          .winIcon = won};
}

TweenAlpha& BuildBorder(Parent place) {
  // Two units outside the card on each side, with the corner radius enlarged by the same two so
  // that both curves run parallel.
  Box& border = theme::Patch(place, "Border", Fill(-2), Color::kClear, theme::kCardRadius + 2);
  border.style.borderWidth = 3;
  border.style.border = theme::kGoColor;
  auto& pulse = border.object().Add<TweenAlpha>();
  pulse.duration = 0.5f;
  pulse.style = Tween::Style::pingPong;
  pulse.ResetToBeginning();
  return pulse;
}

// `y` is its middle, down from the column's.
UITournomentPlace& BuildPlace(Parent column, PlaceType type, float y) {
  Box& card = theme::Card(column, "Place", Center(0, y, kPlaceSize.x, kPlaceSize.y));
  auto& place = card.object().Add<UITournomentPlace>();
  place.type = type;
  place.deactiveColor = theme::kQuietColor;
  place.player1 = BuildSeat(card, type, "First", 6);
  // The first seat ends at 6 + 44 = 50 and the second at 97; the state line starts at 128 - 3 - 26
  // = 99.
  place.player2 = BuildSeat(card, type, "Second", 53);
  place.gameInfoLbl = theme::Value(card, "State", AcrossBottom(3, 26, 12), theme::kSmall.Sized(18));
  place.borderTween = BuildBorder(card);
  return place;
}

// Joins two places of the column to the one that their winners go on to.
void BuildFork(Parent column, float y, float reach) {
  // The middle of the gap: (344 + 56) / 2 = 200 from the column's middle. An arm is 28 long, so
  // the incoming ones run from the card's edge at 172 to 200, and the outgoing one from 200 to the
  // next column's edge at 228.
  const float x = (kPlaceSize.x + kColumnGap) / 2;
  const float arm = kColumnGap / 2;
  const auto line = [column](const Place& place) { theme::Patch(column, "Line", place, theme::kLineColor); };
  line(Center(x - arm / 2, y - reach, arm, kLineWidth));
  line(Center(x - arm / 2, y + reach, arm, kLineWidth));
  // One line width longer than the distance between the arms, so that the corners are closed.
  line(Center(x, y, kLineWidth, 2 * reach + kLineWidth));
  line(Center(x + arm / 2, y, arm, kLineWidth));
}

Widget& BuildColumn(Parent chart, const std::string& name) {
  return theme::Frame(chart, name, Center(kPlaceSize.x, kChartHeight));
}

std::vector<Ref<UITournomentPlace>> BuildRound(Parent column, PlaceType type, int count) {
  const float pitch = kChartHeight / static_cast<float>(count);
  std::vector<Ref<UITournomentPlace>> places;
  for (int index = 0; index < count; ++index) {
    // With four places the pitch is 138 and the middles are -207, -69, 69 and 207. With two it is
    // 276, which gives -138 and 138.
    const float y = (static_cast<float>(index) + 0.5f) * pitch - kChartHeight / 2;
    // One fork for each pair, so the count has to be even. The quarter-finals' forks leave at -138
    // and 138, exactly where the semi-finals stand, and the semi-finals' fork leaves at 0, where
    // the final stands.
    if (index % 2 == 0) BuildFork(column, y + pitch / 2, pitch / 2);
    places.emplace_back(BuildPlace(column, type, y));
  }
  return places;
}

UITournomentPlace& BuildFinal(Parent column) {
  theme::Icon(column, "Glow", Center(0, -144, 240, 240), "glow", theme::kGoldColor.WithAlpha(0.35f));
  theme::Icon(column, "Cup", Center(0, -144, 128, 128), "trophy");
  // Stands at 0 to meet the semi-finals' fork. The card reaches from -64 to 64, between the cup's
  // lower edge at -80 and the prize title's upper edge at 82.
  UITournomentPlace& place = BuildPlace(column, PlaceType::final, 0);
  theme::Caption(column, "PrizeTitle", Center(0, 96, 240, 28), {"PRIZE", "جایزه"},
                 theme::kSmall.Sized(18).Colored(theme::kQuietColor));
  const auto prize =
      theme::Price(column, "Prize", Center(0, 136, kPlaceSize.x, 48), "coin", theme::kMoney.Sized(36));
  place.matchPrizeIcon = prize.icon;
  place.matchPrizeLbl = prize.value;
  place.coinIcon = "coin";
  place.cashIcon = "cash";
  return place;
}

void BuildChart(Parent stage, UITournoment& tournament) {
  // BuildFork counts on the same gap; with another one here its lines would miss the next column's
  // cards.
  Grid& chart = theme::Row(stage, "Chart", AcrossTop(68, kChartHeight), kColumnGap);
  tournament.chartRoot = chart.object().Get<Widget>();
  tournament.chartGrid = chart;
  tournament.quarterGroup = BuildColumn(chart, "QuarterFinals").object();
  tournament.semiGroup = BuildColumn(chart, "SemiFinals").object();
  tournament.finalGroup = BuildColumn(chart, "Final").object();
  tournament.quarterPlaces = BuildRound(tournament.quarterGroup, PlaceType::quarter, 4);
  tournament.semifinalPlaces = BuildRound(tournament.semiGroup, PlaceType::semi, 2);
  tournament.finalPlace = BuildFinal(tournament.finalGroup);
}

}  // namespace

void BuildTournamentPage(const GameScene& scene) {
  const auto page = theme::Page(scene.pages, "TournamentPage");
  // One page serves both states. The ready view and the chart lie on it together, and the
  // tournament gets the root of each.
  scene.AddPage(page.root, {UIState::tournoment, UIState::tourChart});
  theme::Caption(page, "Title", Top(0, 16, 800, 48), {"Tournament", "تورنمنت"}, theme::kTitle);
  auto& tournament = page.root.Add<UITournoment>();
  tournament.reports = ReportTexts(&ReportText::en);
  tournament.reportsFa = ReportTexts(&ReportText::fa);
  BuildReadyView(page, tournament);
  BuildChart(page, tournament);
  scene.ui.tournoment = tournament;
}

}  // namespace lumen
