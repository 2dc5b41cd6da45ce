/*
 * Opens the prototype scenes one at a time, feeds them keys and touches, and judges them by where
 * their objects end up, what they show and what they log. Scene objects live inside a phone, so
 * they are read through phone.Run, which hands back plain values. Scenes for several players run
 * on two or three phones joined by the local room service, and the checks compare what each phone
 * sees. Time moves on only as a test lets it, so each input is followed by enough of it for balls
 * to roll or messages to cross.
 */
#include <algorithm>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "platform/host/application.h"
#include "platform/render/camera.h"
#include "platform/render/debug_gui.h"
#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/sprite.h"
#include "server/local_services.h"
#include "session/game_manager.h"
#include "support/play_test.h"
#include "table/prototypes/ball_physics.h"
#include "table/prototypes/record_and_replay.h"
#include "table/prototypes/trials.h"

namespace lumen::test {
namespace {

// In world units. The object must exist, as the result of the search is used without a check.
Vector3 PlaceOf(Phone& phone, const std::string& name) {
  return phone.Run([](std::string name) { return Scene::Find(name)->transform().Position(); }, name);
}

// Taps take screen points, so a place on the table goes through this phone's own camera first.
Vector2 OnScreen(Phone& phone, Vector2 point) {
  return phone.Run([](Vector2 point) { return Camera::Main()->WorldToScreenPoint(point).XY(); }, point);
}

class Prototypes : public PlayTest {
 protected:
  Phone& Open(const std::string& scene) {
    Phone& phone = StartPhone({.scene = scene});
    // These scenes ask no backend for the room service's port, and here it is not the usual one.
    phone.Run(
        [](int port) {
          rooms::Client::Main().nameServer = {Application::Server().host, port};
        },
        Services().Rooms().Port());
    RunFor(0.1s);
    return phone;
  }

  // The first is the room's master.
  std::pair<Phone&, Phone&> OpenTwo(const std::string& scene) {
    Phone& first = Open(scene);
    // Waiting for the first phone to be in the room fixes the order of joining, and with it who is
    // master.
    first.WaitFor("Players in the room: 1");
    Phone& second = Open(scene);
    first.WaitFor("Players in the room: 2");
    return {first, second};
  }

  // Press and release are fed separately with game time between them, so the scene sees a held
  // key. The time after the release lets the other phone catch up.
  void Hold(Phone& phone, Key key, Seconds duration) {
    phone.Run([](Key key) { Input::FeedKey(key, true); }, key);
    RunFor(duration);
    phone.Run([](Key key) { Input::FeedKey(key, false); }, key);
    RunFor(0.3s);
  }
};

TEST_F(Prototypes, TheListOpensAnyScene) {
  Phone& phone = Open("Scenes");
  phone.Tap("Stage/Scenes");
  phone.Photograph("prototypes/scenes");
  phone.Tap("Replay");
  phone.Tap("Open");
  phone.WaitFor("Record and replay");
}

TEST_F(Prototypes, SpinDecidesWhereTheCueBallEnds) {
  Phone& phone = Open("BallPhysics");
  // Plays the same shot with the given spin and returns the x at which the cue ball rests.
  // Restarting first gives each shot the same layout.
  const auto endOfShot = [&](const char* spin) {
    phone.Tap("Restart");
    // The scene looks up its balls only some time after it starts, and a shot needs the cue ball.
    RunFor(1.2s);
    phone.Tap("Spin");
    phone.Tap(spin);
    phone.TapAt(OnScreen(phone, {1, 0}));
    // Before the shot sets off, the balls are idle as well, so the wait below would end at once
    // without this.
    RunFor(0.5s);
    phone.WaitUntil([] {
      return std::ranges::all_of(Scene::FindAll<TPhysicsHandler>(),
                                 [](TPhysicsHandler* ball) { return ball->isIdle && !ball->isOnSpin; });
    });
    // Shows that the 8 was really hit and driven on, since the cue ball's place means little
    // otherwise.
    EXPECT_GT(PlaceOf(phone, "Ball 8").x, 1) << spin;
    return PlaceOf(phone, "Cue ball").x;
  };
  const float stun = endOfShot("stun");
  // Stun leaves the cue ball about where it struck. If that is -1, draw has to bring it back
  // beyond -1.5 and follow has to carry it past -0.5.
  EXPECT_NEAR(stun, -1, 0.3);
  EXPECT_LT(endOfShot("draw"), stun - 0.5f);
  EXPECT_GT(endOfShot("follow"), stun + 0.5f);
  phone.Photograph("prototypes/ball_physics");
}

TEST_F(Prototypes, SideSpinBendsAReboundAndIsUsedUp) {
  Phone& phone = Open("BallPhysics");
  RunFor(1.2s);
  phone.Tap("Spin");
  phone.Tap("left");
  phone.TapAt(OnScreen(phone, {-4, 3.9f}));
  RunFor(3s);
  const Vector3 end = PlaceOf(phone, "Cue ball");
  // The angle is measured at (-4, 3.5), where the ball turns back. A rebound without spin would go
  // straight down, at 0 degrees; the left spin bends it by about 10.
  EXPECT_NEAR(SignedAngle({0, -1}, end.XY() - Vector2{-4, 3.5f}), 10, 2);
  // The cushion has consumed the spin, so a second rebound would not bend.
  EXPECT_EQ(phone.Run([] { return Scene::FindFirst<TPhysicsManager>()->cueball->spin; }), BallSpin::none);
}

TEST_F(Prototypes, ASpinIsMirroredEvenBeforeTheBallsAreFound) {
  auto [first, second] = OpenTwo("BallPhysics");
  first.Run([] { Scene::FindFirst<TPhysicsManager>()->spinList->SetValue("draw"); });
  // Kept short on purpose: the spin has to arrive while the second phone has no cue ball yet.
  RunFor(0.1s);
  second.Run([] {
    // Confirms that this is still the early case. The manager itself keeps the spin until there is
    // a ball to give it to.
    EXPECT_FALSE(Scene::FindFirst<TPhysicsManager>()->cueball);
    EXPECT_EQ(Scene::FindFirst<TPhysicsManager>()->spin, BallSpin::draw);
  });
  // By now both phones have found their balls, so the choice made next reaches the first phone's
  // cue ball directly.
  RunFor(1s);
  second.Tap("Spin");
  second.Tap("follow");
  EXPECT_EQ(first.Run([] { return Scene::FindFirst<TPhysicsManager>()->cueball->spin; }), BallSpin::follow);
}

TEST_F(Prototypes, ARecordedPathIsReplayedToItsEnd) {
  Phone& phone = Open("Replay");
  phone.PressKey(Key::a);
  RunFor(0.5s);
  // Recording runs at ten times the normal speed, and replaying goes back to 1.
  EXPECT_EQ(phone.Run([] { return Time::Scale(); }), 10);
  phone.PressKey(Key::s);
  // The last recorded place, kept to compare with the end of the replay.
  const Vector3 last = phone.Run([] { return PhysicsManager::Instance()->poses.back(); });
  EXPECT_GT(last.x, -5);

  phone.PressKey(Key::d);
  EXPECT_EQ(phone.Run([] { return Time::Scale(); }), 1);
  EXPECT_FALSE(phone.Shows("Simulated ball"));
  // Checked right after the key, while the replayed ball is still near the start of its path.
  EXPECT_LT(PlaceOf(phone, "Replayed ball").x, -3);
  phone.Photograph("prototypes/replay");
  phone.WaitFor("Frames to replay: 0");
  // Exactly equal, not just near: the replay sets the recorded places one by one and simulates
  // nothing.
  EXPECT_EQ(PlaceOf(phone, "Replayed ball"), last);
}

TEST_F(Prototypes, AShotIsMirroredInARoomForTwo) {
  Phone& first = Open("SharedShot");
  Phone& second = Open("SharedShot");
  Phone& third = Open("SharedShot");
  for (Phone* phone : {&first, &second, &third}) phone->Tap("Connect");
  // The third phone connects last and finds the room full, so it is the one that is refused and
  // never gets a cue ball.
  RunUntil([&] { return third.CountLogLines("join fail : ") == 1; });
  EXPECT_FALSE(third.Shows("Cue ball"));

  second.TapAt(OnScreen(second, {0, 2}));
  RunFor(6s);
  // The shot comes from the second phone, so the first can know of it only through the room.
  EXPECT_GT(PlaceOf(second, "Cue ball").x, 0);
  EXPECT_LT(Distance(PlaceOf(first, "Cue ball"), PlaceOf(second, "Cue ball")), 0.01f);
  first.Photograph("prototypes/shared_shot");
}

TEST_F(Prototypes, KeysAndTouchesAreMirrored) {
  auto [first, second] = OpenTwo("SharedInput");
  Hold(first, Key::w, 0.5s);
  // Half a second at full speed brings the ball to about 2. The second phone gets the place
  // through the room and may lag, hence its wider margin.
  EXPECT_NEAR(PlaceOf(first, "Key ball").y, 2, 0.1);
  EXPECT_NEAR(PlaceOf(second, "Key ball").y, 2, 0.4);
  Hold(second, Key::d, 0.2s);
  // Exactly the starting value: the second phone's key has not moved the ball at all.
  EXPECT_EQ(PlaceOf(second, "Key ball").x, -4) << "only the master's keys count";

  second.Drag("Pad", {0, -150}, 0.5s);  // It ends off the pad, so it is no click too.
  EXPECT_LT(PlaceOf(first, "Touch ball").y, -0.2f);
  for (Phone* phone : {&first, &second}) {
    phone->Tap("Pad");
    RunFor(0.5s);
  }
  // The two taps, one from each phone, add up to 180 degrees on both, so none is lost or counted
  // twice.
  for (Phone* phone : {&first, &second})
    EXPECT_NEAR(phone->Run([] { return Scene::Find("Touch ball")->transform().EulerAngles().z; }), 180, 0.1);
  second.Photograph("prototypes/shared_input");
}

TEST_F(Prototypes, AnObjectFollowsItsOwnerAndBearsItsName) {
  auto [first, second] = OpenTwo("SharedObject");
  // The drag is made on the second phone, which thereby becomes the owner; both phones must then
  // show its name and the same place.
  second.DragAt(OnScreen(second, {0, 0}), OnScreen(second, {4, 2}));
  RunFor(2s);
  for (Phone* phone : {&first, &second}) {
    EXPECT_LT(Distance(PlaceOf(*phone, "Ball"), {4, 2}), 0.05f);
    EXPECT_EQ(phone->Run([] { return DebugGui::ShownTexts(); }), std::vector<std::string>{"Player 2"});
  }
  first.Photograph("prototypes/shared_object");
}

TEST_F(Prototypes, TheMoverProbesBouncesAndRestarts) {
  Phone& phone = Open("Mover");
  phone.WaitFor("Turned by: 30    Ahead: Post", 1s);
  phone.Photograph("prototypes/mover");
  // Long enough for a crossing. Counting frames and steps together gives 2 * (60 + 50) = 220,
  // which lies within 218 give or take 6.
  RunFor(3s);
  // A crossing takes two seconds, of 60 frames and 50 steps each.
  EXPECT_NEAR(phone.Run([] { return Scene::FindFirst<Move>()->stamp; }), 218, 6);
  phone.Tap("Restart");
  phone.WaitFor("bounces: 0 ", 0.5s);
}

TEST_F(Prototypes, BulletsPassOnlyWhereTheWallIsSliced) {
  Phone& phone = Open("Shooter");
  phone.PressKey(Key::space);
  RunFor(1.5s);
  phone.Photograph("prototypes/shooter");
  phone.Run([] {
    const auto bullets = Scene::FindAll<BulletHitCheck>();
    // ASSERT leaves this lambda if the number is wrong, so the indexing below stays in range.
    ASSERT_EQ(bullets.size(), 2u);
    // One bullet has flown through the slice and is past 2, while the other was stopped by the
    // wall and stays left of -2.
    EXPECT_GT(bullets[0]->transform().Position().x, 2);
    EXPECT_LT(bullets[1]->transform().Position().x, -2);
  });
}

TEST_F(Prototypes, TheButtonPushesTheBody) {
  Phone& phone = Open("AddForce");
  phone.Tap("Push");
  // Catches the ball in flight; three seconds later it has fallen back to rest near -3.
  RunFor(0.8s);
  EXPECT_GT(PlaceOf(phone, "Ball").y, 0);
  phone.Photograph("prototypes/add_force");
  RunFor(3s);
  EXPECT_NEAR(PlaceOf(phone, "Ball").y, -3, 0.2);
}

TEST_F(Prototypes, TheViewerGoesRoundTheCues) {
  Phone& phone = Open("CueArt");
  const int count = phone.Run([] { return GameManager::Config().cues.size(); });
  // Each press shows the cue at the index and then moves the index on. After as many presses as
  // there are cues, the last cue is on show and the index has wrapped to 0.
  for (int i = 0; i < count; ++i) phone.PressKey(Key::w);
  phone.Run([] {
    const UnitTest& viewer = *Scene::FindFirst<UnitTest>();
    EXPECT_EQ(viewer.i, 0);
    EXPECT_TRUE(viewer.text->texture);
    EXPECT_EQ(viewer.thumb->SpriteName(), GameManager::Config().cues.back()->logoIcon);
  });
  // Logged once in the whole round, not once for each cue.
  EXPECT_EQ(phone.CountLogLines("done"), 1);
  phone.Photograph("prototypes/cue_art");
}

TEST_F(Prototypes, ChoosingACharacterRemovesTheFigure) {
  Phone& phone = Open("Characters");
  // The scene joins a room by itself, and the choice is made only once that is done.
  phone.WaitFor("Players in the room: 1");
  phone.Photograph("prototypes/characters");
  phone.Tap("Stripe");
  EXPECT_FALSE(phone.Shows("Figure"));
  EXPECT_EQ(phone.CountLogLines(">>>>>>>>2    1"), 1);
}

}  // namespace
}  // namespace lumen::test
