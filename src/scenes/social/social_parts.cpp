/*
 * Builds the pieces that the social screens share: the full-screen frame, two column places,
 * tinted rows, medals and the picker field. The building functions create their objects under the
 * parent they are given and return what the caller has to fill or wire; no state is kept between
 * calls. PlaceMedals calls Medal once for each colour in the table, which keeps the index in the
 * range Medal needs.
 */
#include "scenes/social/social_parts.h"

namespace lumen {
namespace {

constexpr float kBodyWidth = 1200;
constexpr float kBodyTop = theme::kHeaderHeight + 16;
constexpr float kBodyBottom = 24;
constexpr float kColumnGap = 24;
// In order of place, so index 0 is first. The length also sets how many medals PlaceMedals makes,
// and Medal accepts only an index from 0 to 2.
constexpr Color kMedalColors[] = {Color::Rgb(0xFFCF4D), Color::Rgb(0xDCE5F2), Color::Rgb(0xE8975A)};

}  // namespace

FullScreenParts FullScreen(theme::Parent parent, const std::string& name, const theme::Text& title,
                           theme::Action onBack, LeftBy leftBy) {
  SceneObject& root = theme::Page(parent, name).root;
  Box& header = theme::Patch(root, "TopBar", AcrossTop(0, theme::kHeaderHeight), theme::kShadeColor);
  theme::IconButton(header, leftBy == LeftBy::back ? "Back" : "Close", Left(40, 0, 60, 60), "back",
                    std::move(onBack));
  if (!title.en.empty()) theme::Caption(header, "Title", Left(120, 0, 280, 48), title, theme::kTitle.Left());

  // Starts as a full stretch, then gives up the horizontal one: the width stays at 1200 while the
  // height still follows the screen.
  Place body = Fill(0, kBodyTop, 0, kBodyBottom);
  body.size.x = kBodyWidth;
  body.stretch.x = 0;
  return {root, header, theme::Frame(root, "Body", body)};
}

// The height of 0 is added to a full vertical stretch, so the column is as high as its parent.
Place LeftColumn(float width) {
  Place place = Left(0, 0, width, 0);
  place.stretch.y = 1;
  return place;
}

// For a left column of 300, the inset is 324, which leaves the gap of 24 between the two.
Place RightOfColumn(float width, float top, float bottom) { return Fill(width + kColumnGap, top, 0, bottom); }

TintedRowParts TintedRow(theme::Parent parent, const std::string& name, const Place& place) {
  // A button would put its own colour back after each press, so the tint is on a child.
  Widget& root = theme::Frame(parent, name, place);
  return {root, theme::Icon(root, "Background", Fill(), "button_plain", kRowColor)};
}

Sprite& Medal(theme::Parent parent, const Place& place, int index, bool numbered) {
  Sprite& disc =
      theme::Icon(parent, "Medal" + std::to_string(index + 1), place, "bar_plain", kMedalColors[index]);
  Box& ring = theme::Patch(disc, "Ring", Fill(3), Color::kClear, disc.Width());
  ring.style.borderWidth = 1.5f;
  ring.style.border = theme::kGold.text.WithAlpha(0.35f);
  if (numbered) {
    theme::Value(disc, "Place", Fill(4), theme::kTitle.Sized(22).Colored(theme::kGold.text),
                 std::to_string(index + 1));
  } else {
    theme::Icon(disc, "Star", Fill(8), "star", theme::kGold.text.WithAlpha(0.7f));
  }
  return disc;
}

// The discs lie on top of each other and start visible; the caller shows the one it needs.
std::vector<Ref<SceneObject>> PlaceMedals(theme::Parent parent, const Place& place, bool numbered) {
  std::vector<Ref<SceneObject>> medals;
  for (int index = 0; index < std::ssize(kMedalColors); ++index) {
    medals.emplace_back(Medal(parent, place, index, numbered).object());
  }
  return medals;
}

// Returns the label, not the well, so that the caller can write the choice into it. The text stops
// 44 from the right, 8 short of the arrow, which takes 12 + 24 = 36.
Label& PickerField(theme::Parent parent, const std::string& name, const Place& place, theme::Action onTap) {
  Box& well = theme::Well(parent, name, place);
  theme::Tappable(well, std::move(onTap));
  theme::Icon(well, "Arrow", Right(12, 0, 24, 24), "arrow_down", theme::kQuietColor);
  return theme::Value(well, "Text", Fill(16, 0, 44, 0), theme::kBody.Left());
}

}  // namespace lumen
