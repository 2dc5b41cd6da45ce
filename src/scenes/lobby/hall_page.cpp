// The challenge hall, with its mode chooser and its board, and the popup of an incoming challenge.

#include "scenes/lobby/player_screens.h"
#include "scenes/lobby/shell_screens.h"
#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/ui_leaderboard.h"
#include "table/helpers/view_helpers.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/ui_challenge_item.h"
#include "ui/lobby/ui_challenge_popup.h"
#include "ui/lobby/ui_hall.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_range_selector.h"

namespace lumen {
namespace {

using theme::Parent;
using theme::Text;

// Shared by the left card and the lists beside it, so that the second column starts clear of the
// first.
constexpr float kCardWidth = 360;
// Also the height of the search field and the side of its button, which stand in line with the
// tabs.
constexpr float kTabsHeight = 52;
// Over the hall's lists, and under the popups that a mode's card opens.
constexpr int kOverlayDepth = 40;
constexpr int kLongestId = 20;

void BuildPlayer(UIHall& hall, Parent card) {
  Box& band = theme::CardHeader(card, "Player", 112, theme::kTeal);
  const auto portrait = theme::Portrait(band, "Portrait", Left(16, 0, 80, 80));
  hall.avatarIcon = portrait.icon;
  hall.downloadedAvatar = portrait.photo;
  // The name starts 16 after the portrait, at 16 + 80 + 16 = 112. In the band of 112 it runs from
  // 18 down to 52, which leaves 4 above the level badge.
  hall.nameLbl = theme::Value(band, "Name", Fill(112, 18, 12, 60), theme::kHeading.Left());
  const auto level = theme::LevelBadge(band, "Level", TopLeft(110, 56, 40, 40));
  hall.rankIcon = level.icon;
  hall.rankLbl = level.value;
  hall.countryIcon = theme::Icon(band, "Flag", TopLeft(160, 62, 42, 28));
}

// Builds one line of the time form and hands its two lists back through the references. The
// half-day list gets no entries here, so it has to be filled before it can be used.
void BuildHourLists(Parent card, const Text& title, float top, Ref<PopupList>& hours,
                    Ref<PopupList>& halfDay) {
  std::vector<std::string> numbers;
  // Counts from 0 up to and including `kNoon`, so the index of an entry equals the hour that it
  // shows.
  for (int hour = 0; hour <= kNoon; ++hour) numbers.push_back(std::to_string(hour));
  // The English title makes the names "FromTime" and "ToTime". With 24 off each side the line is
  // 312 wide: the hours run from 64 to 156 and the half-day from 164 to 312.
  Widget& line = theme::Frame(card, title.en + "Time", AcrossTop(top, 48, 24));
  theme::Caption(line, "Title", Left(0, 0, 56, 32), title, theme::kNote.Sized(20).Left());
  hours = theme::DropDown(line, "Hour", Left(64, 0, 92, 48), numbers);
  halfDay = theme::DropDown(line, "HalfDay", Right(0, 0, 148, 48));
}

void BuildOwnChallenge(UIHall& hall, Parent body) {
  Box& card = theme::Card(body, "OwnChallenge", LeftColumn(kCardWidth));
  BuildPlayer(hall, card);
  theme::Caption(card, "Title", AcrossTop(128, 36, 24), {"Your hours", "ساعت‌های شما"},
                 theme::kHeading.Sized(24));
  theme::Caption(card, "Notice", AcrossTop(166, 60, 24),
                 {"Choose when other players may challenge you each day.",
                  "انتخاب کنید هر روز چه ساعتی دیگران شما را به بازی دعوت کنند."},
                 theme::kNote.Wrapped());
  hall.rangeSelector = theme::RangeSlider(card, "Window", AcrossTop(272, 44, 52));
  hall.rangeSelector->Init(0, kHoursInDay, kHoursInDay);
  BuildHourLists(card, {"From", "از"}, 344, hall.fromPopup, hall.fromAmPmPopup);
  BuildHourLists(card, {"To", "تا"}, 408, hall.toPopup, hall.toAmPmPopup);
  // Must follow the call that builds the To list, as `toPopup` is not set before it.
  hall.toPopup->Select(kNoon);

  // Post and Withdraw take the same place, so the hall should show one at a time, by whether the
  // player has a challenge posted.
  const Place action = AcrossBottom(24, theme::kButtonHeight, 24);
  hall.submitBtn = theme::TextButton(card, "Post", action, {"Post my challenge", "ثبت چالش من"}, theme::kGold,
                                     theme::Call(hall, &UIHall::SubmitSchedule));
  hall.removeBtn = theme::TextButton(card, "Withdraw", action, {"Withdraw it", "حذف چالش من"},
                                     theme::kWarning, theme::Call(hall, &UIHall::RemoveSchedule));
}

// The panels fill the whole column, tabs included, so the list itself starts at 52 + 12 = 64 to
// stay below them.
theme::ListParts RowList(Parent panel) { return theme::List(panel, "List", Fill(0, kTabsHeight + 12, 0, 0)); }

SceneObject& LoadingMark(Parent panel) { return theme::Spinner(panel, "Loading", Center(64, 64)).object(); }

// Starts hidden, so that an empty list is not announced before the hall knows that it is empty.
// The picture ends at 128 and the text starts at 200 - 16 - 36 = 148.
SceneObject& EmptyNotice(Parent panel, const Text& text) {
  Widget& notice = theme::Frame(panel, "Empty", Center(0, 24, 640, 200));
  theme::Icon(notice, "Art", Top(0, 0, 128, 128), "menu_challenges");
  theme::Caption(notice, "Text", AcrossBottom(16, 36), text, theme::kNote.Sized(22));
  notice.object().SetActive(false);
  return notice.object();
}

// A row that is built once and kept, unlike those made through `rowPrefab`. It starts hidden and
// gets its own name in place of the shared "ChallengeRow". It is a child of the list's grid, so
// code that empties the grid must spare it, or the hall loses the row it refers to.
UIChallengeItem& FixedRow(Grid& grid, const std::string& name) {
  UIChallengeItem& row = BuildChallengeRow(grid.object());
  row.object().name = name;
  row.object().SetActive(false);
  return row;
}

void BuildOrders(UIHall& hall, Parent column) {
  Widget& panel = theme::Frame(column, "Orders");
  hall.ordersPanel = panel;
  // The offset of 52 + 8 = 60 from the right leaves room for the search button and a gap.
  hall.searchInput = theme::InputField(panel, "SearchInput", TopRight(kTabsHeight + 8, 0, 264, kTabsHeight),
                                       {"Find a player by id", "جستجو با شناسه بازیکن"}, kLongestId);
  hall.searchInput->onSubmit.Add(&hall, &UIHall::Search);
  theme::IconButton(panel, "Search", TopRight(0, 0, kTabsHeight, kTabsHeight), "search",
                    theme::Call(hall, &UIHall::Search), theme::kSky);

  const auto list = RowList(panel);
  hall.ordersList = list.scroll;
  hall.ordersGrid = list.grid;
  // The found row is added ahead of the player's own, and both before any listed row, which sets
  // their order among the grid's children.
  hall.searchItem = FixedRow(list.grid, "FoundRow");
  hall.myOrder = FixedRow(list.grid, "OwnRow");
  hall.ordersLoading = LoadingMark(panel);
  hall.noOrdersNotice = EmptyNotice(
      panel, {"Nobody has posted a challenge. Be the first!", "هنوز کسی چالشی ثبت نکرده، اولین نفر باشید!"});
}

void BuildRequests(UIHall& hall, Parent column) {
  Widget& panel = theme::Frame(column, "Requests");
  hall.requestsPanel = panel;
  const auto list = RowList(panel);
  hall.requestsList = list.scroll;
  hall.requestsGrid = list.grid;
  hall.requestsLoading = LoadingMark(panel);
  hall.noRequestsNotice =
      EmptyNotice(panel, {"Nobody has challenged you yet.", "هنوز کسی شما را دعوت نکرده است."});
}

// The two panels lie over each other in one column, and the tabs call the hall to change between
// them. The taps hold the hall by reference, which holds good because it sits on the page that
// contains these buttons.
void BuildLists(UIHall& hall, Parent body) {
  Widget& column = theme::Frame(body, "Lists", RightOfColumn(kCardWidth));
  hall.rowPrefab = BuildChallengeRow;
  hall.ordersTab = theme::TextButton(column, "OrdersTab", TopLeft(0, 0, 216, kTabsHeight),
                                     {"Open challenges", "چالش‌های باز"}, theme::kPanel,
                                     [&hall] { hall.InitialOrders(); });
  hall.requestsTab = theme::TextButton(column, "RequestsTab", TopLeft(224, 0, 216, kTabsHeight),
                                       {"Challenged you", "دعوت‌های شما"}, theme::kPanel,
                                       [&hall] { hall.InitialRequests(); });
  BuildOrders(hall, column);
  BuildRequests(hall, column);
}

void BuildGameChoice(UIHall& hall, Parent body) {
  Grid& games = theme::Row(body, "Games", Across(360), 32);
  hall.baseModesRoot = games.object();
  // `mode` is both the name of the card's object and the argument of `SelectMode`, so changing the
  // string changes which game the hall is asked for.
  const auto add = [&](const std::string& mode, const Text& title, const theme::Skin& skin,
                       const std::string& art) {
    Box& card = theme::Card(games, mode, Center(360, 360), skin);
    theme::Icon(card, "Art", Top(0, 32, 224, 224), art);
    theme::Caption(card, "Title", AcrossBottom(28, 60, 24), title, theme::kHero);
    theme::Tappable(card, theme::Call(hall, &UIHall::SelectMode, mode));
  };
  add("8ball", {"8 Ball", "8 توپ"}, theme::kTeal, "menu_eight");
  add("9ball", {"9 Ball", "9 توپ"}, theme::kSky, "menu_nine");
}

// Holds two steps on one page: the choice of a game, then the list of its modes. The hall gets a
// root for each, `baseModesRoot` and `modeListRoot`, since they share the room under the header.
void BuildModeChooser(UIHall& hall, Parent root) {
  // The way back reads `hall.modesRoot` when it is tapped, so it may be set after the page is
  // built. It hides the whole chooser, whichever step is showing.
  const auto page =
      FullScreen(theme::Layer(root, "ChooserLayer", kOverlayDepth), "ModeChooser",
                 {"Choose a game", "انتخاب بازی"}, [&hall] { hall.modesRoot->SetActive(false); });
  hall.modesRoot = page.root;
  BuildGameChoice(hall, page.body);

  const auto list =
      theme::List(page.root, "Modes", Fill(0, theme::kHeaderHeight, 0, 0), Grid::Arrangement::horizontal, 24);
  list.scroll.contentPivot = {0.5f, 0.5f};
  list.scroll.padding = {76, 0};
  // Has to match the width of the cards that `BuildModeCard` makes, or they would overlap or stand
  // apart in the grid.
  list.grid.cellWidth = kModeCardSize.x;
  hall.modeListRoot = list.scroll.object();
  hall.modePrefab = BuildModeCard;
  hall.modeGrid = list.grid;
  hall.modeList = list.scroll;
  hall.modeListSnap = list.grid.object().Add<CenterOnChild>();
  hall.modesScaleList = ShrinkOuterCards(list.scroll);
}

// The board has a layer of its own at the chooser's depth. Its way back looks up
// `hall.leaderboard` at the tap, by which time the last line here has set it.
void BuildHallBoard(UIHall& hall, Parent root) {
  const auto page =
      FullScreen(theme::Layer(root, "BoardLayer", kOverlayDepth), "HallBoard",
                 {"Hall champions", "قهرمانان تالار"}, [&hall] { hall.leaderboard->ForceClose(); });
  hall.leaderboard = BuildBoard(page.root, page.body);
}

// Built in the popups' layer and not in the hall's page, so it can appear while the hall is
// closed.
UIChallengePopup& BuildChallengePopup(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.popups, "ChallengePopup", {"You are challenged!", "به چالش دعوت شدید!"}, {640, 392});
  // A match that begins meanwhile puts it away.
  scene.ui.pages.push_back({.name = popup.root.name,
                            .type = UIState::ingame,
                            .disableList = {{.target = popup.root.Get<Widget>()}}});
  auto& challenge = popup.root.Add<UIChallengePopup>();
  challenge.tween = popup.tween;

  // The well ends at 88 + 192 = 280, which leaves 112 of the popup's 392 for the buttons.
  Box& well = theme::Well(popup, "Challenger", AcrossTop(88, 192, 32));
  const auto portrait = theme::Portrait(well, "Portrait", Left(24, 0, 144, 144));
  challenge.avatarIcon = portrait.icon;
  challenge.downloadedAvatar = portrait.photo;
  challenge.nameLbl = theme::Value(well, "Name", TopLeft(192, 20, 368, 42), theme::kTitle.Left());
  challenge.modeLbl = theme::Value(well, "Mode", TopLeft(192, 64, 368, 30), theme::kHeading.Left());
  challenge.ruleLbl = theme::Value(well, "Rule", TopLeft(192, 94, 368, 28), theme::kNote.Left());
  challenge.feeLbl =
      theme::Price(well, "Prize", TopLeft(192, 130, 368, 40), "coin", theme::kMoney.Sized(30).Left()).value;
  // Decline is named "Close" because the back key finds a popup's way out by name, and "Decline"
  // is not among the names it knows. Without it the key would not dismiss this popup.
  theme::ButtonRow(
      popup,
      {{{"Decline", "رد کردن"}, theme::kQuiet, theme::Call(challenge, &UIChallengePopup::Cancel), "Close"},
       {{"Accept", "قبول"}, theme::kGo, theme::Call(challenge, &UIChallengePopup::Accept)}});
  return challenge;
}

}  // namespace

// The hall component comes first, since each builder below stores its parts in it. `ui.hall` is
// set at once too, as the page's way back and the footer's Friends button reach the hall through
// it.
void BuildHall(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page =
      FullScreen(scene.screens, "HallPage", {"Challenge hall", "تالار چالش"}, [&ui] { ui.hall->Close(); });
  UIHall& hall = page.root.Add<UIHall>();
  ui.hall = hall;
  theme::TextButton(page.header, "Champions", Right(40, 0, 240, 56), {"Champions", "قهرمانان"}, theme::kPlum,
                    theme::Call(hall, &UIHall::GetLeaderboard));
  BuildOwnChallenge(hall, page.body);
  BuildLists(hall, page.body);
  BuildModeChooser(hall, page.root);
  BuildHallBoard(hall, page.root);
  hall.challengePopup = BuildChallengePopup(scene);
  // Every page switch closes it.
  ui.WhenPartStarts(theme::Call(hall, &UIHall::Close));
}

}  // namespace lumen
