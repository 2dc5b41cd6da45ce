/*
 * Checks at three screen sizes that two opposite corners of the table and its tray land on the
 * screen, and that the widgets' mapping of those points agrees with the table plan's to within
 * half a canvas unit, then takes a picture of each size.
 */
#include "platform/widgets/widget_root.h"
#include "scenes/table/table_plan.h"
#include "support/match_test.h"

namespace lumen::test {
namespace {

using TablePictures = MatchTest;

TEST_F(TablePictures, TheTableFitsEveryScreenAndLinesUpWithTheWidgets) {
  for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {1600, 720}}) {
    ScriptedPlayer player = StartPractice({.width = width, .height = height});
    const Rect whole = table_plan::kOutline.Union(table_plan::kTray);
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // These are the extremes of the joined rectangle, so both outline and tray are covered.
    for (const Vector2 corner : {whole.Min(), whole.Max()}) {
      const Vector2 shown = player.OnScreen(corner);
      EXPECT_TRUE(screen.Contains(shown)) << width;
      const Vector2 onCanvas =
          player->Run([](Vector2 point) { return Widgets::ScreenToCanvas(point); }, shown);
      EXPECT_LT(Distance(onCanvas, table_plan::OnCanvas(corner)), 0.5f) << width;
    }
    player->Photograph(fmt::format("table/table_{}x{}", width, height));
  }
}

}  // namespace
}  // namespace lumen::test
