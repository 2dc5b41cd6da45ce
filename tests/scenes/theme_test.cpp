/*
 * Builds two pages and a popup from the theme's elements, photographs them in several languages
 * and screen shapes, and checks that taps reach the right element. The Add functions fill a parent
 * with sample content, and the fixture calls them once per test, after its members have created
 * the root, the pages and the popup. Tests then switch these parts on and off and find elements by
 * type and name, so the names given while building are part of what the tests rely on. Other
 * checks cover the language of texts made later and the placing of Persian punctuation.
 */
#include "scenes/theme.h"

#include <filesystem>

#include "platform/core/assets.h"
#include "support/widget_test.h"
#include "ui/text/fa.h"
#include "ui/text/localizer.h"
#include "ui/widgets/ui_range_selector.h"
#include "ui/widgets/ui_selection_list.h"
#include "ui/widgets/ui_tab.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen::test {
namespace {

const theme::Text kPlay{.en = "Play", .fa = "بازی"};
const theme::Text kStay{.en = "Stay", .fa = "می‌مانم"};
const theme::Text kLeave{.en = "Leave", .fa = "خروج"};

void AddHeader(SceneObject& page) {
  Box& header = theme::Patch(page, "Header", AcrossTop(0, theme::kHeaderHeight), theme::kShadeColor);
  theme::Portrait(header, "Avatar", Left(24, 0, 64, 64)).icon.SetSpriteName("person");
  theme::Value(header, "Name", TopLeft(104, 16, 240, 28), theme::kHeading.Left(), "Guest 4821");
  // The bar begins at 118, inside the level badge's span from 100 to 132, so the two overlap by 14
  // and read as one element.
  theme::Bar(header, "Experience", TopLeft(118, 54, 170, 14)).SetValue(0.63f);
  theme::LevelBadge(header, "Level", TopLeft(100, 45, 32, 32)).value.SetText("7");
  theme::MoneyPill(header, "Cash", Right(228, 0, 186, 44), "cash", [] {}).value.SetText("48");
  theme::MoneyPill(header, "Coins", Right(28, 0, 186, 44), "coin", [] {}).value.SetText("12.5k");
}

void AddModeCard(theme::Parent page) {
  Box& card = theme::Card(page, "Mode", TopLeft(40, 112, 336, 448));
  Box& header = theme::CardHeader(card, "Header", 176, theme::kTeal);
  theme::Icon(header, "Art", Top(0, 16, 104, 104), "trophy");
  theme::Caption(header, "Name", AcrossBottom(8, 44, 16), {"Harbour Club", "باشگاه بندر"}, theme::kTitle);
  theme::Caption(card, "PrizeTitle", AcrossTop(192, 24), {"PRIZE", "جایزه"},
                 theme::kSmall.Colored(theme::kQuietColor));
  theme::Price(card, "Prize", AcrossTop(220, 56), "coin", theme::kMoney.Sized(40)).value.SetText("100");
  theme::Caption(card, "FeeTitle", TopLeft(24, 296, 160, 32), {"Entry fee", "ورودی"}, theme::kNote.Left());
  theme::Price(card, "Fee", TopRight(24, 296, 120, 32), "coin", theme::kHeading.Right()).value.SetText("50");
  theme::TextButton(card, "Play", AcrossBottom(24, 56, 24), kPlay);
}

void AddSurfaces(theme::Parent page) {
  AddModeCard(page);
  Button& tile = theme::Tile(page, "Tournaments", TopLeft(400, 112, 408, 152), {"Tournaments", "مسابقات"},
                             {"2, 4 or 8 players", "2، 4 یا 8 بازیکن"}, theme::kPlum);
  theme::Icon(tile, "Art", Right(16, 0, 120, 120), "trophy");
  theme::Badge(tile).value.SetText("1");
  // The two tiles fill the width beside the mode card: 400 + 408 + a gap of 24 gives 832, and 832
  // + 408 ends at 1240, as far from the right edge of a 1280 wide page as the card is from the
  // left.
  theme::Tile(page, "Practice", TopLeft(832, 112, 408, 152), {"Practice", "تمرین"},
              {"The table to yourself", "میز در اختیار شما"}, theme::kPanel);

  // The row is filled exactly: five skins and the disabled button make six buttons of 130, which
  // with five gaps of 12 come to 840. One more button, or a wider one, needs new sizes here.
  Grid& buttons = theme::Row(page, "Buttons", TopLeft(400, 288, 840, 56), 12);
  for (const theme::Skin& skin : {theme::kGo, theme::kGold, theme::kWarning, theme::kSky, theme::kQuiet}) {
    theme::TextButton(buttons, skin.name, Center(130, 56), kPlay, skin);
  }
  theme::TextButton(buttons, "Disabled", Center(130, 56), kPlay).SetInteractable(false);

  const theme::ListParts icons =
      theme::List(page, "Icons", TopLeft(400, 368, 840, 224), Grid::Arrangement::wrapped, 10);
  for (const char* icon :
       {"back",   "close",  "plus",  "minus",   "check",      "menu",        "chat",     "gear",
        "lock",   "search", "info",  "help",    "clock",      "edit",        "refresh",  "friends",
        "person", "filter", "play",  "warning", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
        "gift",   "coin",   "coins", "cash",    "star",       "level_badge", "trophy",   "glow"}) {
    theme::IconButton(icons, icon, Center(60, 60), icon);
  }
  // The spinner is the 33rd cell after 32 icons. Twelve cells of 60 with gaps of 10 take 830 of
  // the 840 units, so the cells wrap into three rows, 200 high in all.
  theme::Spinner(icons, "Loading", Center(60, 60));
}

void AddRanking(theme::Parent page) {
  UITab& tabs = theme::Tabs(page, "Tabs", TopLeft(656, 160, 584, 48), 189);
  for (const char* name : {"Standard", "Victory", "Owned"}) tabs.AddTab(name, nullptr);
  tabs.SetActiveTab("Victory");
  const theme::ListParts list = theme::List(page, "Ranking", TopLeft(656, 216, 584, 400));
  for (int rank = 1; rank <= 12; ++rank) {
    Sprite& row = theme::ListRow(list, "Row");
    if (rank == 2) row.SetSpriteName("row_lit");
    theme::Value(row, "Rank", Left(16, 0, 40, 32), theme::kHeading, std::to_string(rank));
    // Odd ranks get a Latin name and even ones a Persian name, so both scripts appear in the list
    // whichever language is chosen.
    theme::Value(row, "Name", Left(72, 0, 280, 32), theme::kBody.Left(),
                 rank % 2 ? "Guest 1307" : "نگار پژوهش");
    theme::Price(row, "Score", Right(24, 0, 160, 32), "star", theme::kHeading.Right()).value.SetText("2 450");
  }
}

void AddControls(theme::Parent page) {
  // The card ends at 632, which leaves 24 before the ranking at 656. Inside, two columns of 264
  // with margins of 24 leave 16 between them in the width of 592.
  Box& card = theme::Card(page, "Controls", TopLeft(40, 160, 592, 456));
  theme::InputField(card, "Name", TopLeft(24, 24, 264, 48), {"Your name", "نام شما"});
  theme::InputField(card, "Club", TopRight(24, 24, 264, 48)).SetValue("باشگاه ستاره");
  theme::DropDown(card, "Hour", TopLeft(24, 88, 264, 48), {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  UISelectionList& stepper = theme::Stepper(card, "Kind", TopRight(24, 88, 264, 48));
  stepper.selections = {{"Open"}, {"Closed"}};
  stepper.Select(0);
  theme::SliderBar(card, "Volume", AcrossTop(160, 44, 40)).SetValue(0.4f);
  UIRangeSelector& range = theme::RangeSlider(card, "Hours", AcrossTop(240, 44, 40));
  range.Init(8, 18, 24);
  // The labels are written by hand to match the values given to Init, where 18 is 6 PM, so a
  // change to one needs a change to the other.
  range.fromLbl->SetText("8 AM");
  range.toLbl->SetText("6 PM");
  theme::CountingBar(card, "Mission", AcrossTop(312, 28, 24), theme::kGo).SetDefaultValue(30, 40);
  theme::Switch(card, "Music", BottomLeft(24, 32, 80, 44), nullptr);
  // The popup test needs this switch to begin in the on state: it takes a switch that is still on
  // as proof that a tap was blocked.
  theme::ToggleSwitch(card, "Sound", BottomLeft(120, 32, 80, 44)).SetOnSilently(true);
  theme::Icon(card, "Unchosen", BottomRight(160, 32, 120, 48), "btn");
  theme::Icon(card, "Chosen", BottomRight(24, 32, 120, 48), "btn2");
  AddRanking(page);
}

theme::PopupParts AddPopup(theme::Parent root) {
  const auto popup = theme::Popup(
      root, "LeaveGame", {.en = "Leave the game?", .fa = "از بازی خارج می‌شوید؟"});
  theme::Caption(
      popup, "Message", Fill(40, 80, 40, 104),
      {.en = "If you leave now, your opponent wins. The entry fee (50 coins) is not returned to you.",
       .fa =
           "اگر اکنون خارج شوید، حریف شما برنده می‌شود. ورودی بازی (50 سکه) به شما بازگردانده نخواهد شد."},
      theme::kBody.Sized(22).Wrapped());
  // The close button and "Stay" do the same thing, while "Leave" is given no action, so a tap on
  // it has nothing to run here.
  theme::CloseButton(popup, theme::Close(popup));
  theme::ButtonRow(popup, {{kStay, theme::kQuiet, theme::Close(popup)}, {kLeave, theme::kWarning}});
  return popup;
}

// Everything that the theme builds, on two pages and a popup.
class Theme : public WidgetTest {
 protected:
  Theme() {
    Scene::Build([this] {
      AddHeader(surfaces.root);
      AddSurfaces(surfaces);
      AddHeader(controls.root);
      AddControls(controls);
    });
  }

  template <class T>
  T& Named(std::string_view name) {
    // Names repeat across the pages, so the type narrows the search and the first match wins. A
    // name that is not found throws, which fails the test with that name instead of handing out a
    // bad reference.
    for (T* part : root.object().GetAllInChildren<T>()) {
      if (part->object().name == name) return *part;
    }
    throw std::invalid_argument(std::string(name));
  }

  void Photograph(const std::string& name) {
    // Gives animations time to finish, so that the picture and the measured font sizes show the
    // settled state.
    RunFor(0.3);
    for (const auto& [label, rect] : Widgets::VisibleLabels()) {
      EXPECT_GE(label->DrawnFontSize(), 15) << label->object().Path();
    }
    // Two steps up from the asset folder: were it /a/b/screens, the pictures would go to
    // /a/screens/theme.
    const auto folder =
        std::filesystem::path(Assets::Path("screens")).parent_path().parent_path() / "screens/theme";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Screen::Capture().SavePng(folder / (name + ".png")));
  }

  // Members are initialised in the order they are declared, so the root must stay first: both
  // pages and the popup are built under it. The constructor's body fills the pages only after all
  // four exist.
  WidgetRoot& root = theme::Root("Root");
  theme::PageParts surfaces = theme::Page(root, "Surfaces");
  theme::PageParts controls = theme::Page(root, "Controls", {.en = "Settings", .fa = "تنظیمات"});
  theme::PopupParts popup = AddPopup(root);
};

TEST_F(Theme, EveryElementIsLegibleInBothLanguagesOnEveryScreenShape) {
  for (const auto& [language, width, height] : {std::tuple{Languege::eng, 1280, 720},
                                                {Languege::fa, 1280, 720},
                                                {Languege::eng, 1024, 768},
                                                {Languege::fa, 2400, 1080}}) {
    // Both parts of the suffix are needed: two of the shapes share the width 1280 and two share
    // Persian, so with one part alone a later picture would overwrite an earlier one. Four shapes
    // with four photographs each give 16 files.
    const std::string suffix = fmt::format("-{}-{}", EnumName(language), width);
    Screen::SetSize(width, height);
    Localizer::Instance()->ChangeLaguege(language, false);
    surfaces.root.SetActive(true);
    Photograph("surfaces" + suffix);
    popup.root.SetActive(true);
    Photograph("popup" + suffix);
    popup.root.SetActive(false);
    surfaces.root.SetActive(false);

    controls.root.SetActive(true);
    Photograph("controls" + suffix);
    Tap(Named<PopupList>("Hour"));
    Photograph("menu" + suffix);
    controls.root.SetActive(false);
  }
}

TEST_F(Theme, APopupBlocksThePageUntilItsButtonHasClosedIt) {
  controls.root.SetActive(true);
  Toggle& sound = Named<Toggle>("Sound");
  theme::Open(popup)();
  RunFor(0.3);
  Tap(sound);
  EXPECT_TRUE(sound.IsOn());

  Tap(Named<Button>("Stay"));
  RunFor(0.25);
  EXPECT_FALSE(popup.root.IsActive());
  // The same tap now turns the switch off, which shows that the earlier one failed because of the
  // popup and not because it missed.
  Tap(sound);
  EXPECT_FALSE(sound.IsOn());
}

TEST_F(Theme, ADropDownChoosesByItsRowsAndClosesOnATapOutside) {
  controls.root.SetActive(true);
  PopupList& hour = Named<PopupList>("Hour");
  int changes = 0;
  hour.onChange.Add([&] { ++changes; });
  Tap(hour);
  Tap(Named<Button>("4"));
  EXPECT_EQ(hour.label->Text(), "4");
  EXPECT_FALSE(hour.IsOpen());

  Tap(hour);
  TapAt({1200, 40});
  EXPECT_FALSE(hour.IsOpen());
  // Only the choice of a row counts as a change; opening the list and closing it by a tap outside
  // do not.
  EXPECT_EQ(changes, 1);
}

TEST_F(Theme, TextsMadeLaterAreInThePresentLanguage) {
  Localizer::Instance()->ChangeLaguege(Languege::fa, false);
  const Button& button = theme::TextButton(root, "Play", Center(200, 56), kPlay);
  RunFrames();
  EXPECT_EQ(button.Caption()->Text(), Fa::faConvert(kPlay.fa));
  // The text has no Arabic version, so the caption falls back to English. The button already
  // exists here and changes with the language, without a frame run in between.
  Localizer::Instance()->ChangeLaguege(Languege::ar, false);
  EXPECT_EQ(button.Caption()->Text(), "Play");
}

TEST(ThemePersian, PunctuationEndsUpOnTheReadingSideOfItsWord) {
  EXPECT_EQ(Fa::faConvert(theme::Persian("د: 50 (ر). و")), "و .(ر) 50 :د");
  // Text without Persian letters comes back untouched.
  EXPECT_EQ(theme::Persian("Level: 5."), "Level: 5.");
}

}  // namespace
}  // namespace lumen::test
