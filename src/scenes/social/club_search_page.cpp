// The search for a club: the bar, the filters and the results.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/ui_club.h"

namespace lumen {
namespace {

// The backend refuses a longer search.
constexpr int kLongestSearch = 32;

using theme::Parent;

// Builds one row of results. Its buttons are bound to the row's own component, so a press acts on
// the club that this row shows.
UIClubSearchPrefab& BuildResultRow(SceneObject& list) {
  const auto row = TintedRow(list, "Result");
  auto& result = row.root.object().Add<UIClubSearchPrefab>();
  result.clubIcon = theme::Icon(row, "Logo", Left(16, 0, 60, 60));
  result.clubNameLbl = theme::Value(row, "Name", Left(92, 0, 400, 36), theme::kHeading.Sized(24).Left());
  result.locationIcon = theme::Icon(row, "Flag", Left(512, 0, 42, 28));
  result.leagueIcon = theme::Icon(row, "League", Left(584, 0, 52, 52));
  result.clubMemebersLbl =
      theme::Price(row, "Members", Left(664, 0, 136, 32), "friends", theme::kHeading.Left()).value;

  // The tick covers 256 to 288 from the right and the refuse button 248 to 376, so the two overlap
  // and are not meant to be seen at once. The tick is kept as an object, which can be switched on
  // and off whole.
  result.sentIcon = theme::Icon(row, "Sent", Right(256, 0, 32, 32), "check", theme::kGoColor).object();
  result.rejectBtn = theme::TextButton(row, "Refuse", Right(248, 0, 128, 48), {"Refuse", "رد دعوت"},
                                       theme::kWarning, theme::Call(result, &UIClubSearchPrefab::Reject));
  result.joinBtn = theme::TextButton(row, "JoinClub", Right(72, 0, 168, 48), {}, theme::kGo,
                                     theme::Call(result, &UIClubSearchPrefab::Join));
  // The join button is built without a text, and this label is the handle for setting one. It is
  // read from joinBtn, so it must come after that assignment.
  result.joinBtnTitle = result.joinBtn->Caption();
  theme::IconButton(row, "Report", Right(12, 0, 48, 48), "warning",
                    theme::Call(result, &UIClubSearchPrefab::Report), theme::kQuiet);
  return result;
}

void BuildSearchBar(UIClub& club, Parent page) {
  // One action with its argument bound to false serves both the button and the submit of the
  // input, so the two ways to search cannot drift apart.
  const theme::Action search = theme::Call(club, &UIClub::Search, false);
  TextInput& name = theme::InputField(page, "SearchName", TopLeft(0, 0, 768, 56),
                                      {"Name of a club...", "نام کلاب..."}, kLongestSearch);
  // The club learns the name while it is typed. Search is therefore called without the text, and
  // it depends on this handler to have passed on the latest one.
  name.onChange.Add(&club, [&club, &name] { club.SetSearchName(name.Value()); });
  name.onSubmit.Add(search);
  club.searchNameInput = name;
  // The filter button has no text of its own here. The club keeps its caption and not the button.
  club.filterBtnLbl = theme::TextButton(page, "FilterButton", TopRight(216, 0, 200, 56), {}, theme::kQuiet,
                                        theme::Call(club, &UIClub::ShowAdvanceFilters))
                          .Caption();
  theme::TextButton(page, "Search", TopRight(0, 0, 200, 56), {"Search", "جستجو"}, theme::kSky, search);
}

// Builds the panel hidden. It starts at 120 and the results at 104, so it opens over them. Four
// lines of 56 with three gaps of 24 take 296 of the 328 inside the insets; a fifth line would not
// fit.
void BuildFilters(UIClub& club, Parent page) {
  Box& card = theme::Card(page, "FilterPanel", Top(0, 120, 720, 360));
  card.object().SetActive(false);
  club.filterPanel = card.object();
  Grid& lines = theme::Column(card, "Lines", Fill(32, 16, 32, 16), 24, 0.5f);
  // Makes a line with its title on the left and returns the frame for the control on the right.
  // The return type is spelled out because a lambda would otherwise deduce a plain Widget and try
  // to copy the frame. Title and control take 320 + 304 of the 656 inside the card.
  const auto line = [&lines](const theme::Text& title) -> Widget& {
    Widget& frame = theme::Frame(lines, "Line", Across(56));
    theme::Caption(frame, "Title", Left(0, 0, 320, 36), title, theme::kHeading.Left());
    return frame;
  };
  club.searchLocationLbl = PickerField(line({"Country", "کشور"}), "Country", Right(0, 0, 304, 56),
                                       theme::Call(club, &UIClub::SetSearchLocation));
  club.searchMinLeagueLbl = PickerField(line({"Lowest league", "کمترین لیگ"}), "League", Right(0, 0, 304, 56),
                                        theme::Call(club, &UIClub::SetSearchMinClubLeage));
  club.fullClubsTween =
      theme::Switch(line({"Show full clubs", "نمایش کلاب‌های پر"}), "ShowFull",
                    Right(0, 0, 80, 48), theme::Call(club, &UIClub::SetSearchForFullClubs));
  club.closedClubsTween =
      theme::Switch(line({"Show closed clubs", "نمایش کلاب‌های بسته"}), "ShowClosed",
                    Right(0, 0, 80, 48), theme::Call(club, &UIClub::SetSearchForClosedClubs));
}

// A notice is a pair of labels, one for each language, laid on the same place. The club gets both,
// so that one can be shown and the other hidden.
void BuildNotices(UIClub& club, Parent page) {
  // The last two parameters are references to the club's own fields, and the lambda fills them in.
  // Swapping them would put the Persian label where the English one is expected.
  const auto add = [page](const Place& place, const theme::Text& text, const theme::TextStyle& style,
                          Ref<Label>& english, Ref<Label>& persian) {
    english = theme::Value(page, "Notice", place, style, text.en);
    // The Persian text passes through theme::Persian before it reaches the label, while the
    // English one is used as it is.
    persian = theme::Value(page, "NoticeFa", place, style, theme::Persian(text.fa));
  };
  add(AcrossTop(64, 36),
      {"Every coin that you win counts for your club's league.",
       "هر سکه‌ای که ببرید برای لیگ کلاب شما حساب می‌شود."},
      theme::kNote, club.notice2LblEn, club.notice2LblFa);
  // This notice has the same strip as the one before, 64 to 100, between the search bar that ends
  // at 56 and the list that starts at 104. The level is plain text in both languages, so a change
  // of it has to be made in both.
  add(AcrossTop(64, 36),
      {"Reach level 6 to join a club or to found one.", "برای عضویت یا ساخت کلاب باید به سطح 6 برسید."},
      theme::kHeading.Sized(20).Colored(theme::kGoldColor), club.lockNoticeLblEn, club.lockNoticeLblFa);
  // The strip runs from 8 below the page's edge to 20 above it, inside the 28 that the results
  // leave free at the bottom.
  add(AcrossBottom(-8, 28),
      {"Pull the list past its end and hold it for more clubs.",
       "برای دیدن کلاب‌های بیشتر، فهرست را تا پس از انتها بکشید و نگه دارید."},
      theme::kNote, club.noticeLblEn, club.noticeLblFa);
}

}  // namespace

// Builds the page hidden and keeps its object for the club to show. The filters belong to the
// page, so they disappear with it even when their panel is open.
void BuildClubSearchPage(UIClub& club, Widget& body) {
  Widget& page = theme::Frame(body, "SearchPage");
  page.object().SetActive(false);
  club.searchPage = page.object();
  BuildSearchBar(club, page);
  BuildNotices(club, page);
  const auto list = theme::List(page, "Results", Fill(0, 104, 0, 28));
  club.searchList = list.scroll.object();
  // Hands the row builder to the list, which is how BuildResultRow comes to make the rows of
  // club.results.
  Wire(club.results, list, BuildResultRow);
  BuildFilters(club, page);
}

}  // namespace lumen
