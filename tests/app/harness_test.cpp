// Every scenario trusts the harness to fail when it should, so it is tested on a small scene of its own.

#include <gtest/gtest-spi.h>

#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "platform/rooms/client.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/widget_root.h"
#include "server/local_services.h"
#include "support/play_test.h"

namespace lumen::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Gives the parent a named child with a T on it and returns the T, so a caller that wants to add
// more parts to the child reaches it through object().
template <class T>
T& AddWidget(SceneObject& parent, const std::string& name, const Place& place) {
  T& widget = parent.AddChild(name).Add<T>();
  widget.SetPlace(place);
  return widget;
}

Label& AddText(SceneObject& parent, const std::string& name, const std::string& text, const Place& place) {
  Label& label = AddWidget<Label>(parent, name, place);
  label.SetText(text);
  return label;
}

// A button that writes its name into the status line.
void AddButton(SceneObject& parent, const std::string& name, const std::string& caption, const Place& place) {
  // The plain Widget gives the button its place, HitArea lets a pointer find it, and the caption
  // is a child of its own. A test can therefore name the button by object name ("Go") or by
  // caption ("Let's go").
  SceneObject& object = AddWidget<Widget>(parent, name, place).object();
  object.Add<HitArea>();
  AddText(object, "Caption", caption, Fill());
  // The handler outlives this call, but it refers to the scene object, not to the local name. It
  // writes the full path, such as "UI/List/Rows/Row3/Action", which tells apart buttons with the
  // same caption.
  object.Add<Button>().onClick.Add(
      [&object] { Scene::Find("Status")->Get<Label>()->SetText(object.Path()); });
}

void AddList(SceneObject& root) {
  constexpr int kRows = 30;
  SceneObject& list = AddWidget<Widget>(root, "List", Right(0, 0, 400, 400)).object();
  list.Add<Panel>().clips = true;
  list.Add<HitArea>();
  // 30 rows of 60 make 1800 units of content in a view of 400, so fewer than seven rows fit whole
  // and the later ones can be reached only by scrolling.
  Widget& content = AddWidget<Widget>(list, "Rows", Top(0, 0, 400, 60 * kRows));
  list.Add<ScrollView>().content = content;
  for (int i = 0; i < kRows; ++i) {
    SceneObject& row =
        AddWidget<Widget>(content.object(), fmt::format("Row{}", i), Top(0, 60 * i, 400, 60)).object();
    AddText(row, "Title", fmt::format("Cue {}", i), Left(0, 0, 200, 60));
    // Name and caption are the same in every row on purpose: a test must say which "Buy" it means,
    // by a neighbouring text or by a path.
    AddButton(row, "Action", "Buy", Right(0, 0, 100, 60));
  }
}

void BuildSampleScene() {
  SceneObject& root = Scene::Add("UI");
  root.Add<WidgetRoot>();
  AddText(root, "Status", "idle", Top(0, 0, 600, 50));
  AddButton(root, "Go", "Let's go", Left(0, 0, 200, 60));
  AddList(root);

  SceneObject& field = AddWidget<Widget>(root, "Name", Bottom(0, 0, 400, 60)).object();
  field.Add<HitArea>();
  field.Add<TextInput>().label = AddText(field, "Value", "", Fill());

  // Added last and filling the root, it lies over all the other widgets once active. It starts
  // inactive, so that only the test that switches it on is blocked.
  SceneObject& blocker = AddWidget<Widget>(root, "Blocker", Fill()).object();
  blocker.Add<HitArea>();
  blocker.SetActive(false);
}

class Harness : public PlayTest {
 protected:
  Phone& StartSample(int frameRate = 60) {
    return StartPhone(
        {.scene = "", .prepare = [] { Scene::Build(BuildSampleScene); }, .frameRate = frameRate});
  }

  // Joins in two steps, each awaited, since a room can be asked for only once the master
  // connection stands. The port goes in as an argument because the lambda runs in the phone's
  // process, while Services() belongs to the test.
  void JoinRoom(Phone& phone) {
    phone.Run(
        [](int port) {
          rooms::Client::Main().ConnectToMaster({Application::Server().host, port}, "test");
        },
        Services().Rooms().Port());
    phone.WaitUntil([] { return rooms::Client::Main().IsOnMaster(); });
    phone.Run([] { rooms::Client::Main().JoinOrCreateRoom("room", {}, "lobby"); });
    phone.WaitUntil([] { return rooms::Client::Main().InRoom(); });
  }

  // The reply's status, or its error text.
  std::string Probe(Phone& phone) {
    // Static, so that the separate lambdas below reach the same transfer without capturing it;
    // each probe replaces the last one.
    static std::shared_ptr<HttpTransfer> transfer;
    phone.Run(
        [] { transfer = HttpClient::Send({.url = Application::Server().Url() + "check/", .timeout = 5}); });
    phone.WaitUntil([] { return transfer->IsDone(); });
    // Only a network error counts as a failure here: a reply with any HTTP status gives
    // "answered".
    return phone.Run([] {
      const HttpResponse& response = transfer->Response();
      return response.isNetworkError ? response.error : "answered";
    });
  }
};

TEST_F(Harness, TapsScrollsTypesAndPhotographs) {
  Phone& phone = StartSample();
  phone.Tap("Let's go");
  EXPECT_EQ(phone.TextOf("Status"), "UI/Go");

  // Row 25 starts at 60 * 25 = 1500, far below the 400 units in view, so the tap that follows has
  // to scroll to it.
  EXPECT_FALSE(phone.Sees("Cue 25"));
  phone.Tap(Target("Buy").Near("Cue 25"));
  EXPECT_EQ(phone.TextOf("Status"), "UI/List/Rows/Row25/Action");
  phone.Resize(960, 720);
  // Row 3 lies at 180 to 240, so this tap has to scroll back up. The path leaves out "Rows" and
  // ends in a caption instead of the object's name.
  phone.Tap("List/Row3/Buy");
  EXPECT_EQ(phone.TextOf("Status"), "UI/List/Rows/Row3/Action");
  // Count takes in the rows that are clipped away, unlike Sees above.
  EXPECT_EQ(phone.Count("Buy"), 30);

  phone.Fill("Name", "first");
  // The second text must replace the first, not follow it.
  phone.Fill("Name", "سلام");
  EXPECT_EQ(phone.TextOf("Name"), "سلام");
  EXPECT_GT(std::filesystem::file_size(phone.Photograph("harness/sample")), 1000u);
}

TEST_F(Harness, RefusesWhatAFingerCannotReach) {
  Phone& phone = StartSample();
  const auto tap = [&] { phone.Tap("Go", 1s); };

  phone.Run([] { Scene::Find("Blocker")->SetActive(true); });
  EXPECT_THAT(tap, ThrowsMessage<std::runtime_error>(HasSubstr("covered by UI/Blocker")));
  // The blocker goes first, so that the refusal can only come from the disabled button.
  phone.Run([] {
    Scene::Find("Blocker")->SetActive(false);
    Scene::Find("Go")->Get<Button>()->SetInteractable(false);
  });
  EXPECT_THAT(tap, ThrowsMessage<std::runtime_error>(HasSubstr("disabled")));
  phone.Run([] { Scene::Find("Go")->SetActive(false); });
  EXPECT_THAT(tap, ThrowsMessage<std::runtime_error>(HasSubstr("nothing shown")));
  // No refused tap may have reached a click handler.
  EXPECT_EQ(phone.TextOf("Status"), "idle");
}

TEST_F(Harness, CarriesValuesAndFailuresOutOfAPhone) {
  Phone& phone = StartSample();
  // "\xff" is not valid UTF-8 and 0.1f has no exact short decimal form, so both come back equal
  // only if values travel unaltered.
  EXPECT_THAT(
      phone.Run([](std::string text, float x) { return std::vector{std::pair(text, x)}; }, "\xff", 0.1f),
      ElementsAre(std::pair("\xff", 0.1f)));
  // The message survives the crossing but the type does not: a logic_error arrives as a
  // runtime_error.
  EXPECT_THAT([&] { phone.Run([] { throw std::logic_error("broken"); }); },
              ThrowsMessage<std::runtime_error>(HasSubstr("broken")));
  EXPECT_NONFATAL_FAILURE(phone.Run([] { EXPECT_EQ(1, 2) << "inside"; }), "inside");

  phone.Run([] { Log::Error("surprise"); });
  EXPECT_NONFATAL_FAILURE(CheckLogs(), "surprise");
  phone.ExpectError("surprise");

  // Comes last, as it ends the phone's process.
  EXPECT_THAT([&] { phone.Run([] { std::_Exit(3); }); },
              ThrowsMessage<std::runtime_error>(HasSubstr("exit code 3")));
}

TEST_F(Harness, KeepsOneClockForPhonesWithTheirOwnFrameRates) {
  Phone& fast = StartSample(100);
  Phone& slow = StartSample(20);
  RunFor(2s);
  const auto counts = [] { return std::pair(Time::FrameCount(), Time::PhysicsStepCount()); };
  // 2 s at 100 and at 20 frames a second make 200 and 40 frames, while physics takes 50 steps a
  // second on both.
  EXPECT_EQ(fast.Run(counts), std::pair(200L, 100L));
  EXPECT_EQ(slow.Run(counts), std::pair(40L, 100L));

  SkipAhead(24h);
  FastForward(1min);
  // A day is 86400 s; the 62 are the 2 s run before and the minute fast-forwarded.
  EXPECT_NEAR(slow.Run([] { return Time::UnixNow(); }), kStartDate + 86400 + 62, 1e-3);
  EXPECT_NEAR(Date(), kStartDate + 86400 + 62, 1e-3);
}

TEST_F(Harness, RestartsAPhoneOnItsOwnData) {
  Phone& phone = StartSample();
  const auto deviceId = [] { return Application::DeviceId(); };
  const std::string id = phone.Run(deviceId);
  phone.Run([] { Preferences::SetInt("coins", 7); });
  phone.Restart();
  EXPECT_EQ(phone.Run([] { return Preferences::GetInt("coins"); }), 7);
  EXPECT_EQ(phone.Run(deviceId), id);
  // A new phone has data of its own, hence another id.
  EXPECT_NE(StartSample().Run(deviceId), id);

  phone.Run([] { Application::Quit(); });
  RunFor(0.1s);
  EXPECT_FALSE(phone.IsRunning());
}

TEST_F(Harness, ControlsTheRoadToTheBackend) {
  Phone& phone = StartSample();
  EXPECT_EQ(Probe(phone), "answered");
  // One frame at 60 a second lasts about 0.017 s, so this leaves room for little more than one.
  EXPECT_LT(Elapsed(), 0.02s);

  phone.CutOff();
  EXPECT_EQ(Probe(phone), HttpResponse::kTimeoutError);
  phone.Reconnect();
  // The fault is spent after one request, so the first probe fails and the second gets through.
  phone.FailRequests("/check/", {.kind = HttpFault::Kind::refuse}, 1);
  EXPECT_NE(Probe(phone), "answered");
  EXPECT_EQ(Probe(phone), "answered");

  StopServices();
  EXPECT_NE(Probe(phone), "answered");
  StartServices();
  EXPECT_EQ(Probe(phone), "answered");
}

TEST_F(Harness, ControlsTheRoadToTheRooms) {
  Phone& first = StartSample();
  Phone& second = StartSample(25);
  const auto playerCount = [] { return rooms::Client::Main().Players().size(); };
  const auto inRoom = [] { return rooms::Client::Main().InRoom(); };
  JoinRoom(first);
  JoinRoom(second);
  EXPECT_LT(Elapsed(), 0.5s);

  second.CutOff(3s);
  FastForward(2min);
  EXPECT_EQ(first.Run(playerCount), 2u);
  // The 3 s cut kept the player in the room; 7 s is long enough to lose the place on both sides.
  second.CutOff(7s);
  EXPECT_FALSE(second.Run(inRoom));
  EXPECT_EQ(first.Run(playerCount), 1u);

  JoinRoom(second);
  // A killed phone leaves the room within 0.1 s, with no long silence needed as after a cut.
  second.Kill();
  RunFor(0.1s);
  EXPECT_EQ(first.Run(playerCount), 1u);
  StopServices();
  RunFor(0.1s);
  EXPECT_FALSE(first.Run(inRoom));
}

}  // namespace
}  // namespace lumen::test
