/*
 * Builds small widget trees on the fixture's root and checks where they land, what is drawn on top
 * and how labels lay out their text. Expected rectangles and positions are exact and follow from
 * the sizes passed to each place, while colours are read back from a captured screen. A new screen
 * size and a deferred grid layout need RunFrames before they can be checked.
 */
#include <gmock/gmock.h>

#include "platform/widgets/box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/toolkit_test.h"

namespace lumen::test {
namespace {

using WidgetLayout = ToolkitTest;

// The expected numbers follow the smaller of width / 1280 and height / 720, which scales margins
// too. At 2400 by 1080 that is 1.5, so the corner's left edge is 2400 - 60 - 240 = 2100. At 1280
// by 960 it is 1, and the taller strip starts at 960 - 10 - 200 = 750.
TEST_F(WidgetLayout, PlacesKeepToTheirEdgesWhenTheScreenChanges) {
  Widget& page = Put(root, Fill());
  Widget& corner = Put(page.object(), BottomRight(40, 30, 160, 60));
  Widget& strip = Put(page.object(), AcrossTop(10, 80, 20));
  page.object().SetActive(false);
  EXPECT_EQ(corner.ScreenRect(), (Rect{1080, 30, 160, 60}));

  Screen::SetSize(2400, 1080);
  RunFrames();
  EXPECT_EQ(corner.ScreenRect(), (Rect{2100, 45, 240, 90}));
  EXPECT_EQ(strip.ScreenRect(), (Rect{30, 945, 2340, 120}));

  Screen::SetSize(1280, 960);
  RunFrames();
  strip.SetHeight(200);
  EXPECT_EQ(strip.ScreenRect(), (Rect{20, 750, 1240, 200}));
}

TEST_F(WidgetLayout, DrawsByPanelThenDepthThenTreeOrder) {
  const auto paint = [](SceneObject& parent, Color color) -> Box& {
    Box& box = Put<Box>(parent, Center(100, 100));
    box.color = color;
    return box;
  };
  const auto shown = [] { return Screen::Capture().At(640, 360).ToColor(); };
  Box& red = paint(root, Color::kRed);
  Box& green = paint(root, Color::kGreen);
  EXPECT_EQ(shown(), Color::kGreen);
  red.depth = 1;
  EXPECT_EQ(shown(), Color::kRed);
  green.object().Add<Panel>().depth = 5;
  EXPECT_EQ(shown(), Color::kGreen);

  Box& blue = paint(green.object(), Color::kBlue);
  // A panel nested in another is drawn at the outer panel's depth, here 5.
  EXPECT_EQ(blue.object().Add<Panel>().DrawnDepth(), 5);
  // Only the green widget is disabled, not its object, so its child blue still draws.
  green.SetEnabled(false);
  EXPECT_EQ(shown(), Color::kBlue);
  // Sorting order is compared before depth: 1 here beats the depth of 5 on green's panel.
  red.object().Add<Panel>().sortingOrder = 1;
  EXPECT_EQ(shown(), Color::kRed);
}

TEST_F(WidgetLayout, SpriteShowsANamedStyleUpToItsFillAmount) {
  Box::Define("test_red", {.top = Color::kRed, .bottom = Color::kRed});
  Sprite& sprite = Put<Sprite>(root, Center(200, 100));
  sprite.SetSpriteName("test_red");
  // The sprite spans x from 540 to 740, so its filled half ends at 640: x = 600 is red, and 680
  // shows the same background as the untouched corner pixel.
  sprite.fillAmount = 0.5f;
  const Image half = Screen::Capture();
  EXPECT_EQ(half.At(600, 360).ToColor(), Color::kRed);
  EXPECT_EQ(half.At(680, 360), half.At(0, 0));
  sprite.SetSpriteName("");
  EXPECT_EQ(Screen::Capture().At(600, 360), half.At(0, 0));
}

TEST_F(WidgetLayout, GridWrapsAndSkipsHiddenCells) {
  Grid& grid = Put(root, Center(320, 400)).object().Add<Grid>();
  grid.arrangement = Grid::Arrangement::wrapped;
  grid.spacing = 10;
  std::vector<Widget*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Put(grid.object(), Center(100, 50)));
  // Three cells fit in a row of 320, since 3 * 100 + 2 * 10 = 320. Positions are cell centres
  // measured from the grid's middle: -160 + 50 = -110 for the first column, 200 - 25 = 175 for the
  // first row, and 60 less for the second.
  grid.Reposition();
  EXPECT_EQ(cells[2]->Position(), (Vector2{110, 175}));
  EXPECT_EQ(cells[3]->Position(), (Vector2{-110, 115}));

  cells[0]->object().SetActive(false);
  grid.RepositionNextFrame();
  RunFrames();
  EXPECT_EQ(cells[3]->Position(), (Vector2{110, 175}));
  grid.skipsInactive = false;
  grid.Reposition();
  EXPECT_EQ(cells[3]->Position(), (Vector2{-110, 115}));
}

TEST_F(WidgetLayout, ARightToLeftGridStartsEachRowOnTheRight) {
  Grid& grid = Put(root, Center(320, 400)).object().Add<Grid>();
  grid.arrangement = Grid::Arrangement::wrapped;
  grid.spacing = 10;
  grid.rightToLeft = true;
  std::vector<Widget*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(&Put(grid.object(), Center(100, 50)));
  grid.Reposition();
  EXPECT_EQ(cells[0]->Position(), (Vector2{110, 175}));
  EXPECT_EQ(cells[2]->Position(), (Vector2{-110, 175}));
  // A short last row also starts on the right.
  EXPECT_EQ(cells[3]->Position(), (Vector2{110, 115}));

  grid.rightToLeft = false;
  grid.Reposition();
  EXPECT_EQ(cells[0]->Position(), (Vector2{-110, 175}));
}

TEST_F(WidgetLayout, LabelShrinksWrapsOrGrowsButNeverSpills) {
  Label& label = Put<Label>(root, Center(150, 100));
  label.SetText("The quick brown fox jumps");
  EXPECT_LT(label.DrawnFontSize(), 20);
  EXPECT_LE(label.TextRect().width, 150);

  label.SetFormat({.overflow = Overflow::wrap});
  EXPECT_EQ(label.ProcessedText(), "The quick brown\nfox jumps");
  EXPECT_EQ(label.DrawnFontSize(), 20);

  label.SetFormat({.overflow = Overflow::growWidth});
  EXPECT_GT(label.Width(), 200);
  EXPECT_EQ(label.Width(), label.TextRect().width);
}

TEST_F(WidgetLayout, LabelWrapsArabicScriptFromItsRightEnd) {
  // There is room for two words and 4 spare units, so three words must break once. The string is
  // in drawn order, so the words read first are its last two, and they fill the first line.
  Label& label = Put<Label>(root, Center(Font::Get(FontWeight::regular).Measure(U"ددد ددد", 20) + 4, 100));
  label.SetFormat({.overflow = Overflow::wrap});
  label.SetText("ددد ذذذ ددذ");
  EXPECT_EQ(label.ProcessedText(), "ذذذ ددذ\nددد");
}

TEST_F(WidgetLayout, AWrappedRightToLeftLineKeepsALatinNameInItsOrder) {
  Label& label =
      Put<Label>(root, Center(Font::Get(FontWeight::regular).Measure(U"Harbour Club", 20) + 4, 100));
  label.SetFormat({.overflow = Overflow::wrap});
  // As the shaper leaves it: the Persian word, read first, stands on the right.
  label.SetText("Harbour Club ذذذ");
  // The Latin words move down together. Taking words singly from the right end could leave Club
  // beside the Persian word and split the name.
  EXPECT_EQ(label.ProcessedText(), "ذذذ\nHarbour Club");
}

TEST_F(WidgetLayout, ALeftAlignedLabelStartsArabicScriptAtItsRightEdge) {
  Label& label = Put<Label>(root, Center(400, 40));
  const auto textEdges = [&] {
    const Rect text = label.TextRect();
    // The text rectangle is relative to the label's middle, so with a width of 400 these are the
    // gaps to its left and right edges.
    return std::pair{text.x + 200, 200 - (text.x + text.width)};
  };
  const std::pair<LabelFormat, std::string> cases[] = {
      {{.align = Align::left}, "abc"},
      {{.align = Align::left}, "ددد abc"},
      {{.align = Align::left, .fixedAlign = true}, "ددد"},
      {{.align = Align::right}, "ددد"},
  };
  std::vector<bool> startsRight;
  for (const auto& [format, text] : cases) {
    label.SetFormat(format);
    label.SetText(text);
    const auto [left, right] = textEdges();
    EXPECT_TRUE(left < 0.5f || right < 0.5f) << text;
    startsRight.push_back(right < 0.5f);
  }
  EXPECT_THAT(startsRight, testing::ElementsAre(false, true, false, true));
}

TEST_F(WidgetLayout, MarkupIsPlainTextUnlessSwitchedOn) {
  Label& label = Put<Label>(root, Center(900, 40));
  label.SetText("<color=#FF0000>Red</color> <color=oops>");
  EXPECT_EQ(label.ProcessedText(), label.Text());
  label.SetMarkup(true);
  EXPECT_EQ(label.ProcessedText(), "Red <color=oops>");
  EXPECT_THAT(Screen::Capture().Pixels(), ::testing::Contains(Pixel::From(Color::kRed)));
}

}  // namespace
}  // namespace lumen::test
