// The settings, as a page of the lobby and as a popup at the table, and the language chooser.

#include "match/hud.h"
#include "scenes/lobby/player_screens.h"
#include "scenes/social/social_parts.h"
#include "ui/lobby/ui_settings.h"
#include "ui/text/ui_languege_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;
using theme::Text;

constexpr float kLineHeight = 80;
constexpr float kLineGap = 16;
// The three sensitivity choices set this width: 3 * 92 + 2 * 6 = 288. The language picker and the
// account buttons use it too, so that the controls line up.
constexpr float kControlsWidth = 288;

// A switch's line, and what it is wired to.
struct SwitchLine {
  const char* name;
  Text title;
  Text hint;
  void (UISettings::*toggle)();
  Ref<PlayTween> UISettings::*tween;
};

// The order here is the order in the list. With two columns, Sound and Tap to aim share the first
// line. The seven switches leave the last place of the fourth line to the cue sensitivity.
std::vector<SwitchLine> SwitchLines() {
  using S = UISettings;
  return {
      {"Sound",
       {"Sound", "صدا"},
       {"Everything you hear", "همه صداهای بازی"},
       &S::ToggleSound,
       &S::soundTween},
      {"TapToAim",
       {"Tap to aim", "نشانه‌گیری با لمس"},
       {"The cue turns to where you tap", "چوب به سمت جای لمس می‌چرخد"},
       &S::ToggleTapToAim,
       &S::tapToAimTween},
      {"Music",
       {"Music", "موسیقی"},
       {"Plays in the lobby", "در منوها پخش می‌شود"},
       &S::ToggleMusic,
       &S::musicTween},
      {"DraggingCamera",
       {"Close-up view", "نمای نزدیک"},
       {"While you place the cue ball", "هنگام جابجا کردن توپ سفید"},
       &S::ToggleDraggingCamera,
       &S::draggingCamera},
      {"Vibration",
       {"Vibration", "لرزش"},
       {"When the game needs you", "وقتی بازی منتظر شماست"},
       &S::ToggleVibration,
       &S::vibrationTween},
      {"Ruler",
       {"Aiming ruler", "خط‌کش نشانه‌گیری"},
       {"For the finest turns of the cue", "برای تنظیم دقیق چوب"},
       &S::ToggleEnableRuler,
       &S::rulerToggleBtnTween},
      {"MuteChat",
       {"Mute chat", "بستن گفتگو"},
       {"No messages during a match", "بدون پیام در طول بازی"},
       &S::ToggleEnableChats,
       &S::allowChatTween},
  };
}

// Fills a list of two columns with the lines of one `UISettings`.
class SettingsList {
 public:
  SettingsList(UISettings& settings, Parent parent, const Place& place, float lineWidth)
      : settings_(settings), lineWidth_(lineWidth) {
    const auto list = theme::List(parent, "Options", place, Grid::Arrangement::wrapped, kLineGap);
    list.grid.columns = 2;
    // The grid has to be stored before the first line is added, because AddSwitch and AddLine both
    // build into `settings_.grid`.
    settings.grid = list.grid;
    settings.scroll = list.scroll;
    for (const SwitchLine& line : SwitchLines()) AddSwitch(line);
    AddSensitivity();
  }

  // A line with room for controls at its right.
  Sprite& AddLine(const std::string& name, const Text& title) {
    Sprite& line = theme::ListRow(settings_.grid, name, Center(lineWidth_, kLineHeight));
    // The title ends 8 units before the controls. In a line of 592 it runs from 24 to 280 and the
    // controls start at 592 - 16 - 288 = 288; in a line of 512 it ends at 200 and they start at
    // 208.
    theme::Caption(line, "Title", Left(24, 0, lineWidth_ - kControlsWidth - 48, 32), title,
                   theme::kHeading.Left());
    return line;
  }

 private:
  // Switch lines don't use AddLine, because they carry a hint below the title and need just 120
  // units at the right for the switch.
  void AddSwitch(const SwitchLine& option) {
    Sprite& line = theme::ListRow(settings_.grid, option.name, Center(lineWidth_, kLineHeight));
    theme::Caption(line, "Title", Fill(24, 10, 120, 38), option.title, theme::kHeading.Left());
    theme::Caption(line, "Hint", Fill(24, 42, 120, 12), option.hint, theme::kNote.Left());
    // The dot binds tighter than `.*`, so this reads as `settings_.*(option.tween)`. It stores the
    // switch's tween in whichever field the table names.
    settings_.*option.tween =
        theme::Switch(line, "Switch", Right(16, 0, 80, 56), theme::Call(settings_, option.toggle));
  }

  void AddSensitivity() {
    Sprite& line = AddLine("Sensitivity", {"Cue sensitivity", "حساسیت چوب"});
    Grid& row = theme::Row(line, "Choices", Right(16, 0, kControlsWidth, 48), 6);
    // The returned face is kept in the settings, one for each choice. The faces start with the
    // same sprite, so nothing built here tells which sensitivity is set.
    const auto add = [&](const Text& text, CueSensitivity value) -> Sprite& {
      Widget& choice = theme::Frame(row, text.en, Center(92, 48));
      theme::Tappable(choice,
                      theme::Call(settings_, &UISettings::SetCueSensitivity, static_cast<int>(value)));
      Sprite& face = theme::Icon(choice, "Face", Fill(), "btn");
      theme::Caption(choice, "Caption", Fill(6, 2, 6, 2), text, theme::kTitle.Sized(18));
      return face;
    };
    settings_.cueSensSlowIcon = add({"Slow", "کم"}, CueSensitivity::slow);
    settings_.cueSensNormIcon = add({"Normal", "معمولی"}, CueSensitivity::normal);
    settings_.cueSensFastIcon = add({"Fast", "زیاد"}, CueSensitivity::fast);
  }

  UISettings& settings_;
  float lineWidth_;
};

// A template for one language, also used directly by BuildLanguageChooser. The whole row takes the
// tap. `bg` and `underline` are kept as objects, so that they can be switched on and off as a
// whole.
UILanguegePrefab& BuildLanguageRow(SceneObject& list) {
  Sprite& back = theme::ListRow(list, "Choice", Across(64));
  auto& row = back.object().Add<UILanguegePrefab>();
  theme::Tappable(back, theme::Call(row, &UILanguegePrefab::Select));
  row.bg = theme::Icon(back, "Chosen", Fill(), "button_gold").object();
  row.icon = theme::Icon(back, "Icon", Left(20, 0, 48, 32));
  row.name = theme::Value(back, "Name", Fill(88, 0, 16, 0), theme::kHeading.Left());
  row.underline = theme::Patch(back, "Underline", BottomLeft(88, 10, 72, 3), theme::kGold.text).object();
  return row;
}

// Builds the chooser and its two rows straight away. A tap on a row calls that row's Select, while
// the Confirm button calls the chooser, so picking a language and confirming it are two separate
// steps.
UILanguegeManager& BuildLanguageChooser(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "LanguageChooser", {"Language", "زبان"}, {480, 344});
  scene.AddPage(popup.root, {});
  auto& chooser = popup.root.Add<UILanguegeManager>();
  const auto list = theme::List(popup, "List", Fill(24, 84, 24, 96));
  chooser.grid = list.grid;
  chooser.scroll = list.scroll;
  chooser.prefab = BuildLanguageRow;
  const auto add = [&chooser](const std::string& name, const std::string& flag, Languege language) {
    UILanguegePrefab& row = BuildLanguageRow(chooser.grid->object());
    // The row needs its way back to the chooser, because the template can't know which one it
    // belongs to.
    row.manager = chooser;
    row.Init(name, flag, language);
    row.SetHighlighted(false);
    // Rows made here are listed among the generated ones, as the chooser has no other record of
    // them.
    chooser.generated.emplace_back(row);
  };
  // The names are plain strings and not pairs, so each language is written in its own script
  // whatever the game is set to. Players can then find theirs even if they can't read the current
  // one.
  add("English", "any", Languege::eng);
  add("فارسی", "flag_ir", Languege::fa);
  theme::CloseButton(popup, theme::Call(chooser, &UILanguegeManager::Close));
  theme::ButtonRow(popup,
                   {{{"Confirm", "تایید"}, theme::kGo, theme::Call(chooser, &UILanguegeManager::Confirm)}});
  return chooser;
}

// Adds the lines that only the page has. In the match's settings `languegeManager`, `languegeLbl`
// and the two sign-in buttons therefore stay unset, and so does `versionLbl`, which BuildPage
// fills.
void AddAccountLines(const GameScene& scene, UISettings& settings, SettingsList& list) {
  const Place control = Right(16, 0, kControlsWidth, 48);
  UILanguegeManager& chooser = BuildLanguageChooser(scene);
  settings.languegeManager = chooser;
  // One label is stored twice, so that the chooser and the settings can both write the current
  // language into the picker. The chooser has to exist by now, because the picker's tap is bound
  // to it.
  chooser.settingLanguegeLbl = settings.languegeLbl =
      PickerField(list.AddLine("LanguageLine", {"Language", "زبان"}), "LanguageField", control,
                  theme::Call(chooser, &UILanguegeManager::Show));

  Sprite& account = list.AddLine("Account", {"Games account", "حساب بازی"});
  // Sign in and sign out lie in the same place, so one of them has to be hidden.
  settings.playGamesLoginBtn = theme::TextButton(account, "SignIn", control, {"Sign in", "ورود"}, theme::kSky,
                                                 theme::Call(settings, &UISettings::PlayGamesLogin));
  settings.playGamesSignoutBtn =
      theme::TextButton(account, "SignOut", control, {"Sign out", "خروج"}, theme::kQuiet,
                        theme::Call(settings, &UISettings::PlayGamesSignOut));
}

void BuildPage(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page = FullScreen(
      scene.screens, "SettingsPage", {"Settings", "تنظیمات"}, [&ui] { ui.Switch(UIState::mainmenu); },
      LeftBy::back);
  scene.AddPage(page.root, {UIState::setting});
  UISettings& settings = page.root.Add<UISettings>();
  ui.settings = settings;

  // The 72 kept free at the bottom hold the row of buttons, which reaches up to 8 + 56 = 64.
  SettingsList list(settings, page.body, Fill(0, 8, 0, 72), 592);
  AddAccountLines(scene, settings, list);
  theme::TextButton(page.body, "PrivacyPolicy", BottomLeft(0, 8, 240, 56), {"Privacy policy", "حریم خصوصی"},
                    theme::kQuiet, theme::Call(settings, &UISettings::ShowPrivacyPolicy));
  theme::TextButton(page.body, "Credits", BottomLeft(256, 8, 240, 56), {"About us", "درباره ما"},
                    theme::kQuiet, theme::Call(settings, &UISettings::ShowCredits));
  settings.versionLbl = theme::Value(page.body, "Version", BottomRight(8, 20, 480, 32), theme::kNote.Right());
}

void BuildMatchPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "MatchSettings", {"Settings", "تنظیمات"}, {1088, 496});
  scene.AddPage(popup.root, {});
  UISettings& settings = popup.root.Add<UISettings>();
  // The HUD has to exist already; BuildMatchPage creates it. The match menu opens the settings
  // through this field.
  scene.ui.hud->ingameSettings = settings;
  // Two lines of 512 and the gap take 1040 of the popup's 1056. The four rows need 4 * 80 + 3 * 16
  // = 368 of the 400 in height, so they fit without scrolling.
  SettingsList(settings, popup, Fill(16, 80, 16, 16), 512);
  theme::CloseButton(popup, theme::Close(popup));
}

}  // namespace

void BuildSettingsPage(const GameScene& scene) { BuildPage(scene); }

void BuildMatchSettings(const GameScene& scene) { BuildMatchPopup(scene); }

}  // namespace lumen
