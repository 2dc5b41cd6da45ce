/*
 * Drives the list popups for leagues, countries and languages through opening, highlighting,
 * confirming and closing. One fixture builds the same popup for each kind of list and supplies the
 * configuration, the game manager and the stored preferences they read. The tests change that
 * shared data between openings and check which rows are active, underlined or highlighted and what
 * the caller is told.
 */
#include "config/config.h"
#include "platform/host/preferences.h"
#include "profile/profile.h"
#include "scenes/theme.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "support/widget_test.h"
#include "ui/text/localizer.h"
#include "ui/text/ui_languege_manager.h"
#include "ui/widgets/ui_country_list.h"
#include "ui/widgets/ui_generic_list.h"

namespace lumen::test {
namespace {

class Pickers : public WidgetTest {
 protected:
  // The members below are already built when this body runs, so config and game can be handed over
  // here. Preferences are closed before the options are loaded and again at the end, so that one
  // test's open preferences do not carry over to the next.
  Pickers() {
    Preferences::Close();
    GameManager::SetConfig(config);
    GameManager::instance = game;
    game.options.Load();
  }
  ~Pickers() override {
    GameManager::SetConfig(nullptr);
    Preferences::Close();
  }

  // List is the popup's component and Row the component of one entry; Row must have the bg,
  // underline, name and icon fields filled in below.
  template <class List, class Row>
  List& MakePicker() {
    const theme::PopupParts popup = theme::Popup(root, "Picker", {});
    const theme::ListParts rows = theme::List(popup, "Rows", Fill());
    List& picker = popup.root.Add<List>();
    picker.grid = rows.grid;
    picker.scroll = rows.scroll;
    // The list calls this later, whenever it needs another row, so it captures nothing from this
    // function.
    picker.prefab = [](SceneObject& parent) -> Row& {
      Row& row = theme::ListRow(parent, "Row").object().Add<Row>();
      row.bg = theme::Frame(row, "Highlight").object();
      row.underline = theme::Frame(row, "Underline").object();
      row.name = theme::Value(row, "Name", Fill());
      row.icon = theme::Icon(row, "Icon", Fill());
      return row;
    };
    return picker;
  }

  std::shared_ptr<Config> config = std::make_shared<Config>();
  GameManager game;  // outside the scene, so that it starts no session
  WidgetRoot& root = theme::Root("Root");
};

TEST_F(Pickers, LeaguePickerReusesItsRowsAndRemembersTheChoice) {
  UIGenericList& picker = MakePicker<UIGenericList, UIGenericPrefab>();
  std::string answers;
  const auto open = [&] {
    // The cast throws unless the answer holds exactly a League. A closed popup adds "-", so the
    // string records choices and cancellations in order.
    picker.OpenForResult([&](const std::any& league) { answers += std::any_cast<League>(league).name; },
                         [&] { answers += "-"; });
  };
  // Confirming an empty list closes the popup without calling either callback, which is why the
  // final string starts with "A".
  config->leagues.clear();
  open();
  picker.Confirm();
  EXPECT_FALSE(picker.object().IsActive());

  config->leagues = {{"A"}, {"B"}, {"C"}};
  open();
  picker.Confirm();
  open();
  // The highlight on B outlives the cancelled popup: the next opening confirms B with no new
  // selection. Only C is removed meanwhile, so its row is switched off and kept for reuse.
  picker.Select(*picker.generated[1]);
  picker.Close();
  config->leagues.pop_back();
  open();
  picker.Confirm();
  EXPECT_EQ(answers, "A-B");
  ASSERT_EQ(picker.generated.size(), 3u);
  EXPECT_FALSE(picker.generated[2]->object().IsActive());
}

TEST_F(Pickers, CountryPickerUnderlinesThePlayersCountryAndAnswersUnshaped) {
  UICountryList& picker = MakePicker<UICountryList, UICountryPrefab>();
  config->countries = {{"ایران"}, {"Peru"}};
  game.profile->data.country = "Peru";
  std::string answer;
  picker.OpenForResult([&](const std::string& country) { answer = country; });
  RunFor(0.2);
  EXPECT_FALSE(picker.generated[0]->underline->IsActive());
  EXPECT_TRUE(picker.generated[1]->underline->IsActive());
  // The underline marks the player's country, but confirming answers with the highlighted first
  // row. The answer must equal the configured string, not the shaped text of a label.
  picker.Confirm();
  EXPECT_EQ(answer, "ایران");
}

TEST_F(Pickers, LanguageChooserAppliesAndStoresTheHighlightedLanguage) {
  UILanguegeManager& chooser = MakePicker<UILanguegeManager, UILanguegePrefab>();
  chooser.settingLanguegeLbl = theme::Value(root, "Language", Fill());
  Languege announced = Languege::eng;
  Localizer::Instance()->OnChange.Add([&](Languege language) { announced = language; });
  chooser.Generate({Languege::eng, Languege::fa});
  chooser.Show();
  EXPECT_EQ(chooser.selected, chooser.generated[0]);
  EXPECT_TRUE(chooser.generated[0]->underline->IsActive());
  EXPECT_FALSE(chooser.generated[1]->underline->IsActive());

  // Selecting moves the highlight and nothing more; the language is announced and stored on
  // Confirm.
  chooser.Select(*chooser.generated[1]);
  EXPECT_FALSE(chooser.generated[0]->bg->IsActive());
  EXPECT_EQ(chooser.selected->name->color, Color::kBlack);
  chooser.Confirm();
  EXPECT_EQ(announced, Languege::fa);
  EXPECT_EQ(chooser.settingLanguegeLbl->Text(), "Fa");
  // A fresh Option has to read the choice from the preferences, which shows it was written and not
  // merely held in the running game.
  Option stored;
  stored.Load();
  EXPECT_TRUE(stored.IsFarsi());
}

TEST_F(Pickers, AnInternationalStoreOffersTheThirdLanguageOnlyInIran) {
  UILanguegeManager& chooser = MakePicker<UILanguegeManager, UILanguegePrefab>();
  chooser.Generate({Languege::eng, Languege::fa, Languege::ar});
  ServicesSetting& setting = Services::setting();
  setting.market = Market::google;
  setting.targetStore = Store::Type::google;
  setting.stores = {{.market = Market::google, .type = Store::Type::google}};
  // The rows are generated once, so Show has to look at the country each time and switch the third
  // row on or off.
  for (const auto& [country, offered] : {std::pair{"IR", true}, {"de", false}}) {
    game.profile->data.country = country;
    chooser.Show();
    EXPECT_EQ(chooser.generated[2]->object().IsActive(), offered) << country;
  }
}

}  // namespace
}  // namespace lumen::test
