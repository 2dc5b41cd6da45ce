// The popups in which a country, a league or a club's logo is chosen.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/club_popups.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_country_list.h"
#include "ui/widgets/ui_generic_list.h"

namespace lumen {
namespace {

// Makes the shell that the list pickers and the logo picker share, and registers it with the scene
// as a page. The raised depth lifts a picker over the popup it was opened from.
theme::PopupParts PickerPopup(const GameScene& scene, const std::string& name, const theme::Text& title,
                              Vector2 size) {
  const auto popup = theme::Popup(scene.popups, name, title, size);
  // Other popups open these.
  popup.panel.depth += 10;
  scene.AddPage(popup.root, {});
  return popup;
}

// Row must be a component with Select, bg, icon, name and underline. It sits on the same object
// that takes the tap, so Select runs on the row that was touched. The highlight and the underline
// start hidden.
template <class Row>
Row& BuildRow(SceneObject& list) {
  Sprite& back = theme::ListRow(list, "Choice", Across(60));
  Row& row = back.object().Add<Row>();
  theme::Tappable(back, theme::Call(row, &Row::Select));
  row.bg = theme::Icon(back, "Chosen", Fill(), "button_gold").object();
  row.bg->SetActive(false);
  row.icon = theme::Icon(back, "Icon", Left(16, 0, 48, 48));
  // The icon ends at 16 + 48 = 64, so an inset of 80 leaves a gap of 16. The underline starts at
  // the same 80.
  row.name = theme::Value(back, "Name", Fill(80, 0, 16, 0), theme::kHeading.Left());
  row.underline = theme::Patch(back, "Own", BottomLeft(80, 8, 96, 3), theme::kGoColor).object();
  row.underline->SetActive(false);
  return row;
}

// Choosing takes two steps here: a tap on a row selects it, and the Confirm button settles it. The
// row builder is stored in prefab, not called, so the picker starts without rows.
template <class List, class Row>
List& BuildListPicker(const GameScene& scene, const std::string& name, const theme::Text& title,
                      float height) {
  const auto popup = PickerPopup(scene, name, title, {520, height});
  List& picker = popup.root.Add<List>();
  const auto list = theme::List(popup, "List", Fill(24, 80, 24, 96));
  picker.grid = list.grid;
  picker.scroll = list.scroll;
  picker.prefab = BuildRow<Row>;
  theme::CloseButton(popup, theme::Call(picker, &List::Close));
  theme::ButtonRow(popup, {{{"Confirm", "تایید"}, theme::kGo, theme::Call(picker, &List::Confirm)}});
  return picker;
}

// A cell has no highlight.
UIClubLogoPrefab& BuildLogoCell(SceneObject& list) {
  Sprite& back = theme::ListRow(list, "Logo", Center(136, 136));
  auto& cell = back.object().Add<UIClubLogoPrefab>();
  theme::Tappable(back, theme::Call(cell, &UIClubLogoPrefab::Select));
  cell.icon = theme::Icon(back, "Icon", Fill(12));
  return cell;
}

// Has no Confirm button, unlike the list pickers. The list is 656 - 48 = 608 wide: four cells of
// 136 and three gaps of 16 take 592, and a fifth cell would not fit.
UIClubSelectLogo& BuildLogoPicker(const GameScene& scene) {
  const auto popup = PickerPopup(scene, "LogoPicker", {"Choose a logo", "انتخاب نشان"}, {656, 560});
  auto& picker = popup.root.Add<UIClubSelectLogo>();
  theme::CloseButton(popup, theme::Call(picker, &UIClubSelectLogo::Close));
  Wire(picker.logos, theme::List(popup, "List", Fill(24, 80, 24, 24), Grid::Arrangement::wrapped, 16),
       BuildLogoCell);
  return picker;
}

}  // namespace

void BuildPickers(const GameScene& scene) {
  scene.ui.selectCountryPopup = BuildListPicker<UICountryList, UICountryPrefab>(
      scene, "CountryPicker", {"Choose a country", "انتخاب کشور"}, 624);
  scene.ui.selectLeaguePopup = BuildListPicker<UIGenericList, UIGenericPrefab>(
      scene, "LeaguePicker", {"Choose a league", "انتخاب لیگ"}, 528);
  scene.ui.clubSelectLogoPopup = BuildLogoPicker(scene);
}

}  // namespace lumen
