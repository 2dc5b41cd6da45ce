/*
 * Operates general-purpose widgets by taps, drags and direct calls, then lets time pass and reads
 * back labels, colours, positions and callback results. The fixture supplies a root and a common
 * place for the widgets, most of which come from the theme's builders. Time matters in many of the
 * tests: values are read partway through an animation and again after its end, so the run times
 * must fit the durations given.
 */
#include "scenes/theme.h"
#include "support/widget_test.h"
#include "ui/widgets/spin_with_mouse.h"
#include "ui/widgets/typewriter_effect.h"
#include "ui/widgets/ui_center_on_click.h"
#include "ui/widgets/ui_colored_fill.h"
#include "ui/widgets/ui_label_counter.h"
#include "ui/widgets/ui_range_selector.h"
#include "ui/widgets/ui_selection_list.h"
#include "ui/widgets/ui_tab.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen::test {
namespace {

class ReusableWidgets : public WidgetTest {
 protected:
  WidgetRoot& root = theme::Root("Root");
  const Place place = Center(480, 48);
};

TEST_F(ReusableWidgets, TabsRunTheirActionAndLightByName) {
  UITab& bar = theme::Tabs(root, "Tabs", place);
  std::string ran;
  bar.AddTab("owned", [&] { ran += "first"; });
  // A name that is already taken is ignored: two tabs remain and the first action stays.
  bar.AddTab("owned", [&] { ran += "second"; });
  bar.AddTab("Victory", nullptr);
  ASSERT_EQ(bar.tabs.size(), 2u);
  Sprite& owned = *bar.tabs[0].obj->Get<Sprite>();
  Tap(owned);
  EXPECT_EQ(ran, "first");

  bar.SetActiveTab("OWNED");
  EXPECT_EQ(owned.SpriteName(), "tab_active");
  // Names match regardless of case. An unknown one puts out the lit tab but leaves activeTab as it
  // was.
  bar.SetActiveTab("missing");
  EXPECT_EQ(owned.SpriteName(), "tab");
  EXPECT_EQ(bar.activeTab, "OWNED");

  bar.UpdateTab("owned", "Mine", [&] { ran = "new"; });
  bar.RemoveTab("Victory");
  // With its neighbour removed, the remaining tab must move back to the middle.
  EXPECT_EQ(owned.Position().x, 0);
  Tap(owned);
  EXPECT_EQ(ran, "new");
}

TEST_F(ReusableWidgets, SelectorStopsOrWrapsAtItsEnds) {
  UISelectionList& list = theme::Stepper(root, "Stepper", place);
  // Stepping through an empty list must do no harm.
  list.Next();
  list.selections = {{"Low", 5}, {"High", 5}, {"", 9}, {"Top", 20}};
  list.SelectByTitle("TOP");
  list.Next();
  // The value 9 belongs to the entry without a title, which is not taken: the index stays at 3, so
  // the wrapping Next below reaches "Low" and not "Top".
  list.SelectByValue(9);
  EXPECT_EQ(list.titleLbl->Text(), "Top");
  list.rotate = true;
  list.Next();
  EXPECT_EQ(list.value, "Low");
  list.Prev();
  EXPECT_EQ(list.count, 20);
  // Two entries hold 5; the first one wins.
  list.SelectByValue(5);
  EXPECT_EQ(list.index, 0);
}

TEST_F(ReusableWidgets, ProgressArrivesThenCallsBackAndTakesAMaximumOfZero) {
  UITweenProgress& progress = theme::CountingBar(root, "Bar", place);
  progress.SetDefaultValue(5, 0);
  EXPECT_EQ(progress.progressLbl->Text(), "5/0");
  int finishes = 0;
  // This update is replaced before it can finish. Its callback would add 100, so a final count of
  // 1 proves it was dropped.
  progress.UpdateValue(1, 40, 1, [&] { finishes += 100; });
  progress.UpdateValue(30, 40, 1, [&] { ++finishes; });
  RunFor(0.5);
  // Half the time gives half of 30 / 40, that is 0.375.
  EXPECT_NEAR(progress.uiProgress->Value(), 0.375, 0.03);
  RunFor(1);
  EXPECT_EQ(progress.progressLbl->Text(), "30/40");
  EXPECT_EQ(finishes, 1);

  progress.UpdateValue(3, 0, 0.2f);
  RunFor(1);
  EXPECT_EQ(progress.uiProgress->Value(), 0);
}

TEST_F(ReusableWidgets, CounterEndsExactlyAndJumpsWhenInterrupted) {
  Label& label = theme::Value(root, "Coins", place);
  UILabelCounter& counter = label.object().Add<UILabelCounter>();
  // The amount exceeds 32 bits and what a float holds exactly, so the last digit shows whether the
  // end value is set precisely. Halfway the label stands near 2.5 billion.
  counter.SetValue(5'000'000'001, 1, "+");
  RunFor(0.5);
  EXPECT_TRUE(label.Text().starts_with("+2 ")) << label.Text();
  RunFor(1);
  EXPECT_EQ(label.Text(), "+5 000 000 001");

  counter.SetValue(0, 1);
  // A new value during a running count is shown at once; a count from 0 would stand near 200 after
  // 0.2 seconds.
  counter.SetValue(1000, 1);
  RunFor(0.2);
  EXPECT_EQ(label.Text(), "1 000");
}

TEST_F(ReusableWidgets, FillIsColouredByItsAmount) {
  Sprite& bar = theme::Icon(root, "Bar", place);
  bar.object().Add<UIColoredFill>();
  // A quarter gives full red with half green. A direct blend from red to green would give 0.75 and
  // 0.25 instead.
  for (const auto& [amount, color] :
       {std::pair{0.f, Color::kRed}, {0.25f, Color{1, 0.5f, 0}}, {1.f, Color::kGreen}}) {
    bar.fillAmount = amount;
    RunFrames();
    EXPECT_EQ(bar.color, color) << amount;
  }
}

TEST_F(ReusableWidgets, RangeHandlesStayTwoStepsApart) {
  UIRangeSelector& range = theme::RangeSlider(root, "Hours", place);
  std::pair<int, int> hours{-1, -1};
  range.onChange = [&](int from, int to) { hours = {from, to}; };
  // Hours 10 and 11 are closer than two steps, so the range falls back to 0 and 0. Init itself
  // reports the result through onChange, which must be set beforehand.
  range.Init(10, 11, 24);
  EXPECT_EQ(hours, std::pair(0, 0));
  range.Init(8, 18, 24);
  EXPECT_EQ(hours, std::pair(8, 18));
  Drag(MiddleOf(*range.leftHandle->thumb), {200, 0});
  // The drag would carry the handle further, but it stops two steps before 18.
  EXPECT_EQ(hours, std::pair(16, 18));
}

TEST_F(ReusableWidgets, ADraggedModelTurnsCoastsAndIsNotClicked) {
  bool clicked = false;
  SpinWithMouse& spin =
      theme::Tappable(theme::Frame(root, "Pad"), [&] { clicked = true; }).object().Add<SpinWithMouse>();
  spin.target = Scene::Add("Model");
  // The signed difference makes a turn of 340 degrees read as -20.
  const auto turn = [&] { return DeltaDegrees(0, spin.target->transform().LocalEulerAngles().y); };
  Drag({640, 360}, {40, 0});
  RunFor(1);
  // Forty pixels to the right turn the model by 20 degrees, half a degree per pixel, in the
  // negative direction.
  EXPECT_NEAR(turn(), -20, 0.1);
  EXPECT_FALSE(clicked);

  spin.Reset();
  spin.AllowDrag();
  Drag({640, 360}, {40, 0});
  RunFor(2);
  EXPECT_NEAR(turn(), -36, 0.2);
}

TEST_F(ReusableWidgets, AClickedItemComesToTheMiddleUnlessInactive) {
  const theme::ListParts list = theme::List(root, "List", Center(400, 400));
  std::vector<UICenterOnClick*> rows;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(&theme::Tappable(theme::ListRow(list, "Row")).object().Add<UICenterOnClick>());
  }
  // The layout has to settle before a row's position is read or tapped.
  RunFrames();
  const float restingY = MiddleOf(*rows[4]).y;
  rows[4]->inActive = true;
  Tap(*rows[4]);
  RunFor(2);
  EXPECT_EQ(MiddleOf(*rows[4]).y, restingY);
  rows[4]->inActive = false;
  Tap(*rows[4]);
  RunFor(2);
  EXPECT_NEAR(MiddleOf(*rows[4]).y, 360, 0.01);
}

TEST_F(ReusableWidgets, TypewriterRevealsTheTextThenLeavesOrStartsOver) {
  Label& label = theme::Value(root, "Tip", place, theme::kBody, "abc");
  const Ref typewriter = label.object().Add<TypewriterEffect>();
  typewriter->charsPerSecond = 1;
  typewriter->loop = true;
  // The first letter shows at once and one more follows each second, giving "ab" at 1.5. At 3
  // seconds the loop starts over, so 3.5 shows "a".
  RunFor(1.5);
  EXPECT_EQ(label.Text(), "ab");
  RunFor(2);
  EXPECT_EQ(label.Text(), "a");
  typewriter->loop = false;
  RunFor(3);
  EXPECT_EQ(label.Text(), "abc");
  // Without the loop the component removes itself once the text is complete; the Ref detects this,
  // where a plain reference would dangle.
  EXPECT_FALSE(typewriter);
}

}  // namespace
}  // namespace lumen::test
