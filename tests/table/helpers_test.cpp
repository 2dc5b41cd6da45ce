/*
 * Builds small scenes around the table's helper components, lets frames or seconds pass, and
 * compares what the components left behind with worked values. The camera, list, card and path
 * tests read state back from scene objects. The button tests send named messages to a recording
 * component that notes what reaches it and in which order. The drag test feeds pointer input and
 * listens to the sampler's static events.
 */
#include <gmock/gmock.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/message.h"
#include "support/scene_test.h"
#include "table/helpers/input_samplers.h"
#include "table/helpers/message_button.h"
#include "table/helpers/ratio.h"
#include "table/helpers/view_helpers.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TableHelpers = SceneTest;

SceneObject& AddAt(Vector3 position) {
  SceneObject& object = Scene::Add("Object");
  object.transform().SetPosition(position);
  return object;
}

// Registers its answers on construction, so it can receive as soon as it is added. "Count" is
// answered with an int argument, "Ping" with none; both append to one list, which therefore shows
// order as well as content.
class Recorder : public Component, public MessageReceiver {
 public:
  Recorder() {
    Answer("Ping", [this] { calls.emplace_back("ping"); });
    Answer<int>("Count", [this](int count) { calls.push_back(std::to_string(count)); });
  }

  std::vector<std::string> calls;
};

TEST_F(TableHelpers, TheScreensShapeChoosesTheCameraSizeAndTheLastPlacement) {
  // The cases sit close to the limits: the size changes between 1.6 and 1.71 and again between
  // 1.99 and 2.01.
  for (const auto& [aspect, size] : {std::pair{1.6f, 9.0f}, {1.71f, 5.0f}, {1.99f, 5.0f}, {2.01f, 3.0f}}) {
    SceneObject& object = Scene::Add("Camera");
    auto& camera = object.Add<Camera>();
    // The screen itself keeps its size, so the shape is set through the viewport: on a 16:9
    // screen, 1.778 / 1.6 gives a height of 1.11.
    camera.viewport.height = Screen::Size().x / Screen::Size().y / aspect;
    auto& sizes = object.Add<CameraRatioControll>();
    sizes.cam = camera;
    sizes.tabletortho = 9;
    sizes.normalortho = 5;
    sizes.wideortho = 3;
    auto& placed = Scene::Add("Placed").Add<TransformByScreenRatio>();
    placed.cam = camera;
    // Two placements share one ratio, and the later one must win, so x ends at 2. For the narrower
    // shapes no entry matches and x stays 0, yet the component still disables itself.
    placed.transforms = {{.ratio = ScreenRatio::wide, .positionSet = true, .position = {1, 0}},
                         {.ratio = ScreenRatio::wide, .positionSet = true, .position = {2, 0}}};
    RunFrames();
    EXPECT_EQ(camera.orthographicSize, size) << aspect;
    EXPECT_EQ(placed.transform().Position().x, aspect > 2 ? 2 : 0);
    EXPECT_FALSE(placed.IsEnabled());
  }
}

TEST_F(TableHelpers, VisibilityHidesTheMiddleItemsOutsideItsWindow) {
  auto& list = Scene::Add("List").Add<Visibility>();
  list.movement = Visibility::Movement::Vertical;
  list.verticalLimit = {5, -5};
  // With limits 5 and -5, the items at 6 and -6 are hidden. Those at 9 and -9 are further out but
  // stay shown, being first and last in the list.
  for (const float y : {9.0f, 6.0f, 0.0f, -6.0f, 1.0f, -9.0f}) list.AddItem(AddAt({0, y}));
  // At height 1 this item lies inside the window, so its false below comes from the emptied Ref.
  // The list has to cope with such an entry.
  list.items[4]->Destroy();
  RunFrames(2);
  std::vector<bool> shown;
  for (const Ref<SceneObject>& item : list.items) shown.push_back(item && item->IsActive());
  EXPECT_THAT(shown, ElementsAre(true, false, true, false, false, true));
}

TEST_F(TableHelpers, CardsGrowTowardsTheTargetAndAFollowerVisitsEveryPoint) {
  auto& cards = Scene::Add("Cards").Add<ScaleByDistance>();
  cards.target = AddAt({});
  cards.startDistance = 4;
  cards.childs = {AddAt({}), AddAt({2, 0}), AddAt({9, 0})};
  auto& follower = Scene::Add("Follower").Add<FollowPath>();
  follower.points = {AddAt({1, 0}), AddAt({1, 2})};
  RunFor(1);

  std::vector<float> scales;
  for (const Ref<SceneObject>& card : cards.childs) scales.push_back(card->transform().LocalScale().x);
  // The distances are 0, 2 and 9 with a start distance of 4. Halfway in gives half of the extra
  // 0.5, hence 1.25, and beyond the start the scale stays 1.
  EXPECT_THAT(scales, ElementsAre(1.5f, 1.25f, 1));
  EXPECT_EQ(follower.transform().Position(), Vector3(1, 2));
  EXPECT_FALSE(follower.transform().Rotation().IsIdentity());
}

TEST_F(TableHelpers, AMessageButtonSendsWhatItsFirstFlagChooses) {
  struct Case {
    AccessStruct access;
    std::vector<std::string> calls;
  };
  // The listed messages go out whatever the flags say, and before the button's own function. In
  // the second case intiger wins over Normal, so "Count" arrives with 7. The receiver has no
  // answer to "Unknown", which must pass without effect.
  for (const Case& each : {Case{{}, {"ping"}},
                           {{.intiger = true, .Normal = true}, {"ping", "7"}},
                           {{.SectionChange = true}, {"ping"}},
                           {{.vector3 = true}, {"ping"}}}) {
    SceneObject& object = Scene::Add("Button");
    auto& recorder = object.Add<Recorder>();
    auto& button = object.Add<MessageButton>();
    button.functionName = "Count";
    button.Access = each.access;
    button.Value.intiger = 7;
    button.messages = {{.methodCall = "Ping", .receiver = recorder},
                       {.methodCall = "Unknown", .receiver = recorder}};
    button.OnPress(true);
    EXPECT_THAT(recorder.calls, IsEmpty());
    button.OnClick();
    EXPECT_EQ(recorder.calls, each.calls);
  }
}

TEST_F(TableHelpers, AHeldMessageButtonRepeatsToItsActiveChildren) {
  SceneObject& object = Scene::Add("Button");
  auto& shown = object.AddChild("Shown").Add<Recorder>();
  auto& hidden = object.AddChild("Hidden").Add<Recorder>();
  hidden.object().SetActive(false);
  auto& button = object.Add<MessageButton>();
  button.functionName = "Ping";
  button.Access.Normal = true;
  button.includeChildren = true;
  button.trigger = MessageButton::Trigger::OnPressAndHold;
  button.pressAndHoldDelay = 0.5f;
  button.OnPress(true);
  // There is room for sends at about 0, 0.5 and 1.0 seconds, hence three calls. The further second
  // after the release would raise the count if the repeating went on.
  RunFor(1.2);
  button.OnPress(false);
  RunFor(1);
  EXPECT_EQ(shown.calls.size(), 3u);
  EXPECT_THAT(hidden.calls, IsEmpty());
}

TEST_F(TableHelpers, ADragIsSampledEvenly) {
  auto& sampler = Scene::Add("Sampler").Add<MouseSampeling>();
  std::vector<float> samples;
  MouseSampeling::onSampeling.Add(&sampler, [&](Vector3 point) { samples.push_back(point.x); });
  MouseSampeling::onRelease.Add(&sampler, [&] { samples.push_back(-1); });
  Input::FeedPointerMove({100, 50});
  Input::FeedPointerButton(true);
  RunFrames(2);
  // The jump from 104 to 120 is split at 112, while a pointer at rest repeats 104. The -1 marks
  // the release and cannot be mistaken for a fed position.
  for (const float x : {104.0f, 104.0f, 120.0f}) {
    Input::FeedPointerMove({x, 50});
    RunFrames();
  }
  Input::FeedPointerButton(false);
  RunFrames();
  EXPECT_THAT(samples, ElementsAre(104, 104, 112, 120, -1));
}

}  // namespace
}  // namespace lumen::test
