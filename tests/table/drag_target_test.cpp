/*
 * Moves a fed pointer over the table and checks where the cue ball follows: how near a press must
 * be, which limits hold it, and how it passes another ball. The last test skips the pointer and
 * hands points to the drag area directly.
 */
#include "table/drag_target.h"

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "scenes/table/table_plan.h"
#include "support/scene_test.h"
#include "support/table_rig.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

class DragTargetTest : public SceneTest {
 protected:
  DragTarget& Show(const Ref<DragTarget>& area) {
    table.Lay({{0, {-12, 0}}, {1, {0, 0}}});
    // Press and release are wired to the drag flag alone, and `onUpdate` is emptied, so that
    // nothing else takes part in the drag.
    area->onPress.Set([this] { table.controller().dragCueball = true; });
    area->onRelease.Set([this] { table.controller().dragCueball = false; });
    area->onUpdate.Clear();
    area->object().SetActive(true);
    return *area;
  }

  void MoveFinger(Vector2 place, int frames = 20) {
    Input::FeedPointerMove(table.scene.camera->WorldToScreenPoint(place).XY());
    RunFrames(frames);
  }

  void Press(bool down) {
    Input::FeedPointerButton(down);
    RunFrames(2);
  }

  TableRig table;
};

TEST_F(DragTargetTest, OnlyAPressNearTheBallDragsItAndOnlyWithinTheLimits) {
  Show(table.controller().cuballDragQuarter);
  // 2.1 from the ball's middle is too far to take hold of it; 1.9, further down, is near enough.
  MoveFinger({-12, 2.1f});
  Press(true);
  MoveFinger({-14, 5});
  EXPECT_EQ(table.PositionOf(0), (Vector2{-12, 0}));
  Press(false);

  MoveFinger({-12, 1.9f});
  Press(true);
  MoveFinger({5, 12});
  EXPECT_NEAR(table.PositionOf(0).x, table_plan::kHeadString, 0.05f);
  EXPECT_NEAR(table.PositionOf(0).y, 8.28f, 0.05f);
  // The collider grows from 0.5 to 0.7 during a drag and must shrink again on release, or later
  // shots would meet too large a ball.
  EXPECT_EQ(table.ball(0).coll->radius(), Keelson::FP(0.7f));

  Press(false);
  EXPECT_FALSE(table.controller().dragCueball);
  EXPECT_TRUE(table.ball(0).rb2D->isKinematic());
  EXPECT_EQ(table.ball(0).coll->radius(), Keelson::FP(0.5f));
}

TEST_F(DragTargetTest, TheBallStopsAtAnotherAndJumpsOverOnceTheFingerIsPast) {
  Show(table.controller().cuballDragFull);
  MoveFinger({-12, 0});
  Press(true);
  MoveFinger({0, 0});
  // The dragged ball's 0.7 and the other's 0.5 keep the centres 1.2 apart. At 1.5 on the far side
  // there is room again, so a single frame takes it across.
  EXPECT_NEAR(table.PositionOf(0).x, -1.2f, 0.02f);
  MoveFinger({1.5f, 0}, 1);
  EXPECT_NEAR(table.PositionOf(0).x, 1.5f, 0.02f);
  EXPECT_EQ(table.PositionOf(1), Vector2{});
}

TEST_F(DragTargetTest, ReplaysAPeersPointButWaitsWhileThereIsNone) {
  DragTarget& area = Show(table.controller().cuballDragFull);
  // An empty point must leave the ball where it lies, however often it comes.
  for (int i = 0; i < 20; ++i) area.Calculate({}, /*simulate=*/true);
  EXPECT_EQ(table.PositionOf(0), (Vector2{-12, 0}));
  for (int i = 0; i < 20; ++i) area.Calculate({6, 6}, /*simulate=*/true);
  EXPECT_LT(Distance(table.PositionOf(0), Vector2{6, 6}), 0.05f);
}

}  // namespace
}  // namespace lumen::test
