/*
 * Drives buttons, scroll views, sliders and text inputs with simulated pointer, wheel and key
 * input and checks how they respond. Clicks from the fixture's counting buttons go into one shared
 * counter, so an unwanted click shows as a changed total. After a gesture, time has to run on for
 * animations, momentum and springs to settle before exact positions are compared.
 */
#include "platform/widgets/box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toolkit_test.h"

namespace lumen::test {
namespace {

class WidgetPointer : public ToolkitTest {
 protected:
  Button& CountingButton(SceneObject& parent, const Place& place) {
    Button& button = PutControl(parent, place);
    button.onClick.Add([this] { ++clicks; });
    return button;
  }

  // Ten rows, 100 high, behind a window 300 high.
  ScrollView& List() {
    ScrollView& view = PutControl<ScrollView>(root, Center(400, 300));
    view.object().Add<Panel>().clips = true;
    view.content = Put(view.object(), Fill());
    view.content->object().Add<Grid>().arrangement = Grid::Arrangement::vertical;
    for (int row = 0; row < 10; ++row) CountingButton(view.content->object(), Across(100));
    // The grid places the rows as frames run. The content is then 1000 high and can scroll by 700,
    // and the middle of the screen falls on the second row.
    RunFrames();
    return view;
  }

  const Vector2 middle{640, 360};
  int clicks = 0;
};

TEST_F(WidgetPointer, OnlyTheTopmostShownAreaIsClicked) {
  Button& button = CountingButton(root, Center(200, 60));
  Widget& cover = Put(root, Fill());
  // The hit area sits on a child, so the cover's alpha has to reach down to it before the button
  // underneath can be clicked.
  Put(cover.object(), Fill()).object().Add<HitArea>();
  Tap(button);
  EXPECT_EQ(clicks, 0);

  cover.SetAlpha(0);
  Tap(button);
  EXPECT_EQ(clicks, 1);
  Drag(middle, {0, 200});
  button.SetInteractable(false);
  Tap(button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetPointer, AHeldButtonSinksAndComesBackInTheTintThatItsClickGaveIt) {
  Button& button = PutControl(root, Center(200, 60));
  button.background = button.object().Get<Widget>();
  // The click changes the colour while the pressed tint is still on. The button must settle on
  // this red, not on the colour it had before the press.
  button.onClick.Add([&] { button.background->color = Color::kRed; });
  PressAt(middle);
  RunFor(0.2);
  EXPECT_LT(button.background->ScreenRect().width, 200);
  EXPECT_LT(button.background->color.g, 1);
  Release();
  RunFor(0.2);
  EXPECT_EQ(button.background->ScreenRect().width, 200);
  EXPECT_EQ(button.background->color, Color::kRed);
}

TEST_F(WidgetPointer, TheInterfaceKeepsThePointerUntilAPressElsewhere) {
  Button& button = PutControl(root, Center(200, 60));
  button.onClick.Add([&] { button.object().Destroy(); });
  Tap(button);
  EXPECT_TRUE(Widgets::HasPointer());
  PressAt(middle);
  EXPECT_FALSE(Widgets::HasPointer());
}

TEST_F(WidgetPointer, DraggingAListScrollsItAndClicksNothing) {
  ScrollView& view = List();
  // The window reaches from y = 210 to 510, and the fifth row, from 10 to 110, lies below it.
  TapAt({640, 100});  // a row that is clipped away
  Drag(middle, {0, 100});
  EXPECT_EQ(clicks, 0);
  const float released = view.content->Position().y;
  EXPECT_GE(released, 100);
  RunFor(2);
  EXPECT_GT(view.content->Position().y, released + 50);

  view.ResetPosition();
  EXPECT_EQ(view.content->Position().y, 0);
  // Four units are too little to count as a drag, so the press stays a click on the row.
  Drag(middle, {0, 4});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetPointer, PullingOrWheelingPastTheEndOverscrollsAndSpringsBack) {
  ScrollView& view = List();
  view.MoveTo({0, 700});
  PressAt(middle);
  MoveBy({0, 100});
  EXPECT_LT(view.ConstrainOffset().y, -4);
  Release();
  RunFor(1);
  EXPECT_EQ(view.content->Position().y, 700);

  Input::FeedPointerMove(middle);
  Input::FeedWheel({0, -1});
  // The overscroll is brief, so the test watches for it as it happens; one check after a fixed
  // time could miss it.
  EXPECT_TRUE(RunUntil([&] { return view.ConstrainOffset().y < -4; }, 0.5));
  RunFor(1);
  EXPECT_EQ(view.ConstrainOffset().y, 0);
}

TEST_F(WidgetPointer, ADragAreaMovesItsListWhichComesToRestOnAChild) {
  ScrollView& view = List();
  const CenterOnChild& snap = view.content->object().Add<CenterOnChild>();
  DragScroll& area = PutControl<DragScroll>(root, Left(0, 0, 200, 600));
  area.scrollView = view;
  PressAt(MiddleOf(area));
  MoveBy({0, 230});
  // Holding still lets the speed of the drag die away. At an offset of 230 the window's middle is
  // 380 down the content, nearest the fourth row's middle at 350, and centring that row gives 350
  // - 150 = 200.
  RunFor(0.5);
  Release();
  RunFor(2);
  EXPECT_EQ(view.content->Position().y, 200);
  EXPECT_EQ(snap.Centered(), view.content->object().Children()[3]);
}

// A sideways list of cards that rests with one in the middle, as far as its ends allow, as the table cards
// do, rests so again in the very frame in which the window takes a new size: the first picture at that size
// is the one that stays.
TEST_F(WidgetPointer, AListCentredOnAChildIsCentredOnItInTheFirstFrameAtANewSize) {
  ScrollView& view = PutControl<ScrollView>(root, AcrossTop(88, 320));
  view.object().Add<Panel>().clips = true;
  view.horizontal = true;
  view.vertical = false;
  view.contentPivot = {0.5f, 0.5f};
  view.padding = {76, 0};
  view.content = Put(view.object(), Fill());
  Grid& grid = view.content->object().Add<Grid>();
  grid.spacing = 24;
  grid.alignment = {0, 0.5f};
  grid.cellWidth = 360;
  for (const Color color : {Color::kRed, Color{0.1f, 0.6f, 0.3f, 1}, Color{0.2f, 0.3f, 0.9f, 1}, kGold})
    Put<Box>(view.content->object(), Center(360, 300)).color = color;
  CenterOnChild& snap = view.content->object().Add<CenterOnChild>();
  RunFrames();
  const SceneObject& second = *view.content->object().Children()[1];
  snap.CenterOn(second, true);
  RunFrames();

  // The first size scales by 1059 / 720, about 1.471, as that is less than 1920 / 1280 = 1.5. Such
  // uneven scales would show up a card that settles by even a pixel.
  for (const auto& [width, height] : {std::pair(1920, 1059), {900, 500}, {1600, 900}, {1280, 720}}) {
    Screen::SetSize(width, height);
    RunFrames();
    const Image first = Screen::Capture();
    RunFor(2);
    EXPECT_TRUE(first.Pixels() == Screen::Capture().Pixels()) << width << " x " << height;
  }
}

TEST_F(WidgetPointer, SliderStepsFollowsItsHandleAndReportsTheRelease) {
  Slider& slider = Put(root, Center(40, 240)).object().Add<Slider>();
  slider.direction = FillDirection::bottomToTop;
  slider.steps = 24;
  slider.SetHandle(Put(slider.object(), Center(40, 40)).object().Add<HitArea>());
  int releases = 0;
  slider.onRelease.Add([&] { ++releases; });
  for (int hour = 0; hour <= 24; ++hour) {
    slider.SetValue(static_cast<float>(hour) / 24);
    EXPECT_EQ(RoundToInt(slider.Value() * 24), hour);
  }

  // The value is 1 here, so the handle is at the top. Dragging 62 down a track of 240 gives 1 - 62
  // / 240 = 0.742, and the nearest step is 18 / 24 = 0.75. Pressing 15 off the handle's middle
  // must not shift it, or the value would end at 19 / 24.
  Drag(MiddleOf(*slider.thumb) + Vector2{0, 15}, {0, -62});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  slider.SetEnabled(false);
  Drag(MiddleOf(*slider.thumb), {0, -60});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  EXPECT_EQ(releases, 1);
}

TEST_F(WidgetPointer, InputTakesWholeCharactersUpToItsLimitWhileFocused) {
  TextInput& input = PutControl<TextInput>(root, Center(300, 48));
  input.label = Put<Label>(input.object(), Fill());
  input.characterLimit = 4;
  std::string submitted;
  input.onSubmit.Add([&] { submitted = input.Value(); });

  Input::FeedText("no");
  RunFrames();
  Tap(input);
  // Six letters of two bytes each in UTF-8: the limit counts letters and keeps four, and backspace
  // then removes a whole letter, not a byte.
  Input::FeedText("سلامتی");
  RunFrames();
  EXPECT_EQ(input.label->Text(), "سلام");
  Type(Key::backspace);
  Type(Key::enter);
  EXPECT_EQ(submitted, "سلا");

  Tap(input);
  TapAt({10, 10});
  EXPECT_FALSE(input.IsFocused());
}

}  // namespace
}  // namespace lumen::test
