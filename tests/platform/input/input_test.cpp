/*
 * Feeds pointer, key and text events in bursts and checks how Input deals them out to frames and
 * physics steps. A recorder component notes what it sees in each callback, and the tests compare
 * those notes with the order of feeding.
 */
#include "platform/input/input.h"

#include "support/scene_test.h"

namespace lumen {
namespace {

class InputRecorder : public Component {
 public:
  std::string frames;
  std::string steps;
  std::string typed;

 private:
  static void NoteEdges(std::string& record) {
    if (Input::PointerWentDown()) record += fmt::format("down{} ", Input::PointerPosition().x);
    if (Input::PointerWentUp()) record += fmt::format("up{} ", Input::PointerPosition().x);
  }

  void OnPhysicsStep() override { NoteEdges(steps); }
  void OnFrame() override {
    NoteEdges(frames);
    typed += Input::TypedText();
    // This removes one byte, so it suits only a single-byte last character, here the "b".
    if (Input::KeyTyped(Key::backspace)) typed.pop_back();
  }
};

using InputTest = test::SceneTest;

TEST_F(InputTest, EachPointerEdgeReachesOneFrameAndOneStepAtAnyFrameRate) {
  for (const double framesPerSecond : {10, 50, 60, 240}) {
    frameSeconds = 1 / framesPerSecond;
    auto& recorder = Scene::Add("recorder").Add<InputRecorder>();
    // Odd positions press and even ones release, all before a frame has run, so Input has to
    // spread the four edges out.
    for (const int x : {1, 2, 3, 4}) {
      Input::FeedPointerMove({static_cast<float>(x), 0});
      Input::FeedPointerButton(x % 2 == 1);
    }
    // This later move must not alter the positions noted with the earlier edges.
    Input::FeedPointerMove({9, 0});
    RunFor(1);
    EXPECT_EQ(recorder.frames, "down1 up2 down3 up4 ") << framesPerSecond;
    EXPECT_EQ(recorder.steps, recorder.frames) << framesPerSecond;
    EXPECT_EQ(Input::PointerPosition().x, 9);
  }
}

TEST_F(InputTest, AHeldKeyGoesDownOnceAndRepeats) {
  Input::FeedKey(Key::a, true);
  // A second press without a release is a repeat: it counts as typed but not as going down.
  Input::FeedKey(Key::a, true);
  Input::FeedKey(Key::a, false);
  RunFrames();
  EXPECT_TRUE(Input::KeyWentDown(Key::a) && Input::KeyHeld(Key::a));
  RunFrames();
  EXPECT_TRUE(Input::KeyTyped(Key::a) && !Input::KeyWentDown(Key::a));
  RunFrames();
  EXPECT_TRUE(Input::KeyWentUp(Key::a) && !Input::KeyHeld(Key::a));
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder) {
  auto& recorder = Scene::Add("recorder").Add<InputRecorder>();
  Input::FeedText("ab\n");
  Input::FeedKey(Key::backspace, true);
  Input::FeedText("پ");
  RunFrames(4);
  EXPECT_EQ(recorder.typed, "aپ");
}

}  // namespace
}  // namespace lumen
