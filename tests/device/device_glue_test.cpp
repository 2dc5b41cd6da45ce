/*
 * Exercises the classes between the game and the device's services: analytics, push messages, the
 * native bridge, sign-in, sound, scene loading and screen capture. The tests add a component to a
 * scene or take a shared instance, call it or run frames, and then read what reached the service
 * from the device journal, from a fake put in by Replace or from stored preferences. A fake has to
 * be in place before the call that uses it. The fixture's destructor puts the shared state back.
 */
#include "device/analytics.h"
#include "device/audio_manager.h"
#include "device/capture_screen.h"
#include "device/device_test.h"
#include "device/load_scene.h"
#include "device/native_bridge.h"
#include "device/play_games_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/host/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "profile/timer.h"
#include "scenes/device_objects.h"
#include "servicelib/player_data.h"
#include "services/services.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Device = test::DeviceTest;
using Text = std::optional<std::string>;

TEST_F(Device, AnalyticsReachThePushPlatformOnlyOnceItIsUpAndNeverInDebugBuilds) {
  const Ref<Analytics> analytics = Analytics::Instance();
  analytics->SendEvent("shop", "open", "1");
  // The flag is read at the time of the call, so events from here on are also sent as named
  // events, ahead of the design event.
  PushSetup::isPushInitialized = true;
  Analytics::Instance()->SendEvent("shop", "open", "2");
  // Debug holds back the design and named events, but the resource event below still reaches the
  // journal.
  Services::setting().debug = true;
  analytics->SendEvent("shop", "open", "3");
  analytics->SetID("42");
  analytics->SinkResource("coin", 25, "coin", "coin");
  EXPECT_THAT(device.journal,
              ElementsAre("start analytics", "design event shop:open:1", "named event shop open=2",
                          "design event shop:open:2", "resource event sink coin 25 coin coin"));
}

// Answers inside the call itself, with a failed or canceled task. The status decides whether
// PushSetup gets past the dependency check to the tasks that fail.
class BrokenPush : public PushClient {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> onAnswer) override { onAnswer(status); }
  bool RegistersTokenOnInit() const override { return false; }
  void SetRegistersTokenOnInit(bool) override {}
  void Subscribe(const std::string&, TaskCallback onDone) override { onDone(kFailure); }
  void RequestPermission(TaskCallback onDone) override { onDone({.status = PushTask::Status::canceled}); }
  void FetchToken(TaskCallback onDone) override { onDone(kFailure); }

  const PushTask kFailure{.status = PushTask::Status::failed, .errors = {{"offline", "no network"}}};
  DependencyStatus status = DependencyStatus::available;
};

TEST_F(Device, PushStoresItsTokenEncryptedAndPassesMessagesOn) {
  std::string token;
  std::vector<Text> channels;
  PushSetup::OnToken.Add([&](const std::string& received) { token = received; });
  PushSetup::OnMessage.Add([&](Text, Text, Text channel, auto&, auto&, const PushSetup::MessageData& data) {
    channels.push_back(channel);
    // The second message has no data, so this handler throws. The channel is recorded before that,
    // and the error must end up in the log, not with the caller.
    if (data.empty()) throw std::runtime_error("no type");
  });
  Scene::Add("Push").Add<PushSetup>();
  RunFrames(4);
  ASSERT_TRUE(PushSetup::isPushInitialized);
  // Load decrypts with the same key; the raw preference has to differ from the token, and the
  // token must not appear in the log.
  EXPECT_EQ(PlayerData::Load("fcm_token", Services::setting().cryptKey), token);
  EXPECT_NE(Preferences::GetText("fcm_token"), token);
  EXPECT_EQ(log.Count(token), 0);

  log.Expect("no type");
  device.push->onMessage({.data = {{"type", ""}}});
  device.push->onMessage({.notification = PushNotification{.title = "Hall"}});
  EXPECT_THAT(channels, ElementsAre(std::nullopt, ""));
  EXPECT_EQ(log.Count("type: null"), 1);
}

TEST_F(Device, PushSurvivesAPlatformThatFails) {
  auto& push = Replace<BrokenPush>(device.push);
  push.status = PushClient::DependencyStatus::unavailableDisabled;
  log.Expect("unavailableDisabled");
  Scene::Add("Push").Add<PushSetup>();
  RunFrames(4);
  EXPECT_FALSE(PushSetup::isPushInitialized);

  // Past the dependency check, the failures of later tasks are logged and no token is stored.
  push.status = PushClient::DependencyStatus::available;
  Scene::Add("Push").Add<PushSetup>();
  RunFrames(4);
  EXPECT_EQ(log.Count("Error.offline: no network"), 1);
  EXPECT_EQ(log.Count("RequestPermissionAsync canceled."), 1);
  EXPECT_FALSE(Preferences::Has("fcm_token"));
}

class NativeRecorder : public NativeLayer {
 public:
  Value CallStatic(const std::string&, const std::string& method,
                   const std::vector<Value>& arguments) override {
    methods.push_back(method);
    lastArguments = arguments;
    return {};
  }

  std::vector<std::string> methods;
  std::vector<Value> lastArguments;
};

TEST_F(Device, TheBridgePassesTypedArguments) {
  using Values = std::vector<NativeLayer::Value>;
  // Holds the place of the activity, which leads the argument list of these calls.
  constexpr NativeLayer::Activity kActivity;
  const auto& native = Replace<NativeRecorder>(device.native);
  const Ref<NativeBridge> bridge = Scene::Add("Bridge").Add<NativeBridge>().Init("push", "confirm", 60);

  // The client id is passed along when the listener starts, so it is set first. The 60 given to
  // Init arrives as 60000, and the comparison covers the type too: 32 bits here, 64 for the timer.
  Velora::Social::SetClientID("42");
  bridge->StartNotificationListener();
  EXPECT_EQ(native.lastArguments, (Values{kActivity, "push", "confirm", "42", std::int32_t{60000}}));

  bridge->OpenVotePage();
  const std::string votePage =
      ServicesSetting::Get<std::string>("bazaarVotePageUri") + Application::Identifier();
  EXPECT_EQ(native.lastArguments, (Values{kActivity, votePage, "edit"}));

  Timer timer;
  timer.name = "spin";
  timer.remain = 90;
  bridge->AddTimer(timer);
  EXPECT_EQ(native.lastArguments,
            (Values{kActivity, "spin", std::int64_t{90}, std::int64_t{90}, {}, {}, false, {}}));

  // With no path given, the picture is written to the data folder under the texture's name, and
  // the path of that file is passed on.
  Services::setting().shareImage = Texture::Create(2, 2);
  Services::setting().shareImage->name = "card";
  bridge->Share("Hello");
  EXPECT_EQ(native.lastArguments,
            (Values{kActivity, "Hello", (Application::DataFolder() / "card.png").string()}));
  EXPECT_TRUE(std::filesystem::exists(Application::DataFolder() / "card.png"));

  EXPECT_FALSE(bridge->isServiceRunning("timers"));
  EXPECT_EQ(native.methods.back(), "StartTimerService");
}

TEST_F(Device, TheBridgeDoesNothingOffAndroid) {
  Application::SetKind(DeviceKind::iPhone);
  const auto& native = Replace<NativeRecorder>(device.native);
  const Ref<NativeBridge> bridge = Scene::Add("Bridge").Add<NativeBridge>().Init("push", "confirm", 60);
  // Off Android the bridge stops before the native layer, so the recorder stays empty even when a
  // path is given.
  bridge->Share(std::nullopt);
  bridge->Share("Hello", "card.png");
  EXPECT_FALSE(bridge->isServiceRunning("timers"));
  EXPECT_EQ(bridge->GetPushGift(), "");
  EXPECT_THAT(native.methods, IsEmpty());
}

class CancelledSignIn : public SignInClient {
 public:
  void EnableDebugLog() override {}
  // Answers canceled inside the call, while PlayerId still gives an id that must not be stored.
  void Authenticate(std::function<void(Status)> onAnswer) override { onAnswer(Status::canceled); }
  bool IsSignedIn() const override { return false; }
  std::string PlayerId() const override { return "nobody"; }
  void IncrementAchievement(const std::string&, int) override {}
};

TEST_F(Device, SignInStoresTheIdOnlyOnSuccessAndShieldsTheSessionMeanwhile) {
  GameManager& session = Scene::Add("Session").Add<GameManager>();
  session.object().SetActive(false);
  auto& games = Scene::Add("Games").Add<PlayGamesManager>();

  games.Login({});
  EXPECT_TRUE(session.isOpeningExternalView);
  RunFrames();
  EXPECT_FALSE(session.isOpeningExternalView);
  const std::string id = device.signIn->PlayerId();
  EXPECT_NE(id, "");

  Replace<CancelledSignIn>(device.signIn);
  // Tells a callback that was given no id from one that was never called.
  Text result = "unanswered";
  games.Login([&](const Text& playerId) { result = playerId; });
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(Velora::Social::GoogleID(), id);
}

TEST_F(Device, ScratchingPausesAndResumesWhileTheTimeoutWarningWaitsToBeAskedFor) {
  Scene::Build([] {
    BuildDeviceObjects();
    // Set while the scene is built, to show that the warning stays silent even when its source
    // would start by itself.
    Scene::FindFirst<AudioManager>()->gameplayTimeoutSound->playOnEnable = true;
  });
  AudioManager& audio = *AudioManager::instance;
  EXPECT_FALSE(audio.gameplayTimeoutSound->IsPlaying());
  audio.GameplayTimeout(true);
  EXPECT_TRUE(audio.gameplayTimeoutSound->IsPlaying());
  audio.StopGameplaySounds();
  EXPECT_FALSE(audio.gameplayTimeoutSound->IsPlaying());

  // Played once through, the clip ends on time only if no call started it over.
  audio.scratchAudio->loop = false;
  const double part = audio.scratchAudio->clip->Length() * 0.4;
  // In parts of 0.4 the clip gets to 0.4, then 0.8, waits there during the pause and passes its
  // end in the last part. Had the second or the last true started it over, it would stand at 0.8
  // or 0.4 and still be playing.
  for (const bool scratch : {true, true, false, true}) {
    audio.OnScratching(scratch);
    EXPECT_EQ(audio.scratchAudio->IsPlaying(), scratch);
    RunFor(part);
  }
  EXPECT_FALSE(audio.scratchAudio->IsPlaying());
}

TEST_F(Device, LoadSceneAddsASceneByIndexAndThenHidesTheLoadingScreen) {
  Scene::Register("Extra", [] { Scene::Add("FromExtra"); });
  auto& loader = Scene::Add("Loader").Add<LoadScene>();
  loader.sceneIndex = static_cast<int>(Scene::Names().size()) - 1;
  loader.disableOnLoad = Scene::Add("Loading");
  // Without loadOnStart this call loads nothing.
  loader.StartLoading();
  RunFrames(5);
  EXPECT_FALSE(Scene::Find("FromExtra"));

  loader.loadOnStart = true;
  loader.StartLoading();
  ASSERT_TRUE(RunUntil([&] { return !loader.disableOnLoad->IsActive(); }));
  EXPECT_TRUE(Scene::Find("FromExtra"));
}

TEST_F(Device, CaptureScreenCopiesTheCamerasTarget) {
  Camera& camera = Scene::Add("Camera").Add<Camera>();
  const auto& capture = camera.object().Add<CaptureScreen>();
  RunFrames();
  EXPECT_FALSE(capture.RenderResult);

  camera.targetTexture = Texture::Create(8, 4);
  RunFrames();
  const std::shared_ptr<Texture> first = capture.RenderResult;
  camera.background = Color{1, 0, 0, 1};
  RunFrames();
  // While the size stays the same the copy is refreshed in the same texture, so holders of the
  // first result see the new red.
  ASSERT_EQ(capture.RenderResult, first);
  EXPECT_EQ(first->GetImage().At(3, 2), (Pixel{255, 0, 0, 255}));

  camera.targetTexture = Texture::Create(4, 4);
  RunFrames();
  EXPECT_EQ(capture.RenderResult->Width(), 4);
}

}  // namespace
}  // namespace lumen
