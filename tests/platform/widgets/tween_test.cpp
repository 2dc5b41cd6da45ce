/*
 * Runs single tweens and groups of them through simulated time and checks their factor, their end
 * state and whether they show or hide their object. Tweens stand still until played and pause
 * while their object is hidden, which the group tests build on.
 */
#include "platform/widgets/play_tween.h"
#include "platform/widgets/toolkit_test.h"

namespace lumen::test {
namespace {

using WidgetTween = ToolkitTest;

TEST_F(WidgetTween, WaitsItsDelayPausesWhileHiddenAndFinishesOnce) {
  TweenRotation& turn = Put(root, Center(10, 10)).object().Add<TweenRotation>();
  // 765 degrees is two full turns and 45 more, so the final angle reads 45.
  turn.to = {0, 0, 765};
  turn.delay = turn.duration = 1;
  int finishes = 0;
  turn.onFinished.Add([&] { ++finishes; });
  RunFor(3);
  turn.PlayForward();
  RunFor(1.5);
  turn.object().SetActive(false);
  RunFor(5);
  EXPECT_NEAR(turn.Factor(), 0.5, 0.03);

  turn.object().SetActive(true);
  RunFor(2);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(turn.IsRunning());
  EXPECT_NEAR(turn.transform().LocalEulerAngles().z, 45, 0.01);
}

TEST_F(WidgetTween, LoopStartsOverAndPingPongTurnsRound) {
  for (const auto& [style, factor] : {std::pair{Tween::Style::loop, 0.2}, {Tween::Style::pingPong, 0.8}}) {
    TweenAlpha& fade = Put(root, Center(10, 10)).object().Add<TweenAlpha>();
    fade.duration = 1;
    fade.style = style;
    fade.PlayForward();
    // The expected factors put sixty frames at 1.2 s. A loop of one second is then 0.2 into its
    // second round, while a ping-pong has turned back to 2 - 1.2 = 0.8.
    RunFrames(60);
    EXPECT_NEAR(fade.Factor(), factor, 0.01);
  }
}

TEST_F(WidgetTween, ARelativeMoveKeepsToItsAnchor) {
  Widget& header = Put(root, AcrossTop(0, 80));
  TweenPosition& leave = header.object().Add<TweenPosition>();
  leave.relative = true;
  leave.to = {0, 100};
  leave.JumpToEnd();
  Screen::SetSize(1280, 960);
  // The way back leads to the header's place on the new screen, 960 - 80 = 880, not to the 640 it
  // had when the tween jumped to its end.
  leave.PlayReverse();
  RunFor(1);
  EXPECT_NEAR(header.ScreenRect().y, 880, 0.01);
}

TEST_F(WidgetTween, AGroupShowsItsObjectAndHidesItAfterTheSlowestTween) {
  SceneObject& popup = Put(root, Fill()).object();
  popup.SetActive(false);
  PlayTween& player = popup.Add<PlayTween>();
  player.tweens = {popup.Add<TweenAlpha>(), popup.Add<TweenScale>()};
  player.tweens[1]->duration = 1;
  player.activatesOnPlay = player.deactivatesAfterReverse = true;
  player.direction = PlayTween::Direction::toggle;

  player.Play();
  RunFor(2);
  EXPECT_EQ(popup.Get<Widget>()->Alpha(), 1);
  player.Play();
  RunFor(0.5);
  EXPECT_TRUE(popup.IsActive());
  // Playing forward halfway through the closing must also cancel the hiding that was due at its
  // end.
  player.PlayForward();
  RunFor(2);
  EXPECT_TRUE(popup.IsActive());
  player.PlayReverse();
  RunFor(2);
  EXPECT_FALSE(popup.IsActive());
}

TEST_F(WidgetTween, AGroupReversedUnderAHiddenParentClosesAtOnce) {
  SceneObject& page = Put(root, Fill()).object();
  SceneObject& popup = Put(page, Fill()).object();
  PlayTween& player = popup.Add<PlayTween>();
  player.tweens = {popup.Add<TweenAlpha>()};
  player.deactivatesAfterReverse = true;
  player.JumpToEnd();
  page.SetActive(false);
  // Tweens under a hidden parent do not advance, so waiting for the end would leave the popup
  // open; no time is run here.
  player.PlayReverse();
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(popup.Get<Widget>()->Alpha(), 0);
}

}  // namespace
}  // namespace lumen::test
