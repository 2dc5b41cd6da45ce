// The services that have nothing to talk to on a desktop. They answer as a willing phone would and write what
// they were asked into the journal.

#include <fmt/format.h>

#include "platform/host/application.h"
#include "platform/host/stand_ins/stand_ins.h"
#include "platform/scene/frame_loop.h"

namespace lumen {

namespace {

// The format is checked against its arguments at compile time. The journal is looked up at each
// call, so the services must be reachable through DeviceServices::Get() by then.
template <typename... Args>
void Record(fmt::format_string<Args...> format, Args&&... args) {
  DeviceServices::Get().Record(fmt::format(format, std::forward<Args>(args)...));
}

class LocalPlayAnalytics : public PlayAnalyticsClient {
 public:
  void Initialize() override { Record("start analytics"); }
  void SetCustomId(const std::string& id) override { Record("custom id {}", id); }
  void DesignEvent(const std::string& id) override { Record("design event {}", id); }
  void ResourceEvent(Flow flow, const std::string& currency, float amount, const std::string& itemType,
                     const std::string& itemId) override {
    // A flow other than source is written as sink. A source of 2.5 gems with type "shop" and item
    // "pack" gives "resource event source gems 2.5 shop pack".
    Record("resource event {} {} {} {} {}", flow == Flow::source ? "source" : "sink", currency, amount,
           itemType, itemId);
  }
  void AdEvent(const std::string& action, const std::string& adType, const std::string& network,
               const std::string& placement) override {
    Record("ad event {} {} {} {}", action, adType, network, placement);
  }
};

class LocalPushAnalytics : public PushAnalyticsClient {
 public:
  void SetUserId(const std::string& id) override { Record("user id {}", id); }
  void LogEvent(const std::string& name, const std::string& key, const std::string& value) override {
    Record("named event {} {}={}", name, key, value);
  }
};

// Signing in cannot fail here. The debug log switch governs only the "sign in" line; achievements
// are recorded either way.
class LocalSignIn : public SignInClient {
 public:
  void EnableDebugLog() override { logs_ = true; }
  void Authenticate(std::function<void(Status)> onAnswer) override {
    if (logs_) Record("sign in");
    // Set at once, while the answer is posted: IsSignedIn is already true before onAnswer runs,
    // and the callback never runs inside Authenticate.
    signedIn_ = true;
    FrameLoop::Post([onAnswer = std::move(onAnswer)] { onAnswer(Status::success); });
  }
  bool IsSignedIn() const override { return signedIn_; }
  std::string PlayerId() const override {
    // Empty until Authenticate has been called; afterwards the id comes from the installation's
    // secret of this name.
    return signedIn_ ? Application::InstallationSecret("games-id") : "";
  }
  void IncrementAchievement(const std::string& id, int steps) override {
    Record("achievement {} +{}", id, steps);
  }

 private:
  bool logs_ = false;
  bool signedIn_ = false;
};

class LocalReview : public ReviewClient {
 public:
  // Leaves no trace in the journal; only launching the prompt does.
  void RequestFlow(Callback onAnswer) override { Succeed(std::move(onAnswer)); }
  void LaunchFlow(Callback onDone) override {
    Record("review prompt");
    Succeed(std::move(onDone));
  }

 private:
  static void Succeed(Callback callback) {
    // Posted, so the callback runs after the request has returned. An empty optional stands for
    // success.
    FrameLoop::Post([callback = std::move(callback)] { callback(std::nullopt); });
  }
};

class LocalVibrator : public Vibrator {
 public:
  void Vibrate() override { Record("vibrate"); }
};

class LocalNativeLayer : public NativeLayer {
 public:
  // The arguments are neither used nor recorded, and the result is a default Value whatever the
  // method, so callers must cope with that.
  Value CallStatic(const std::string& className, const std::string& method,
                   const std::vector<Value>&) override {
    Record("native call {}.{}", className, method);
    return {};
  }
};

}  // namespace

// Replaces these six services and leaves the others in `services` alone. The classes reach for
// DeviceServices::Get() only once a method is called.
void InstallJournalingServices(DeviceServices& services) {
  services.playAnalytics = std::make_unique<LocalPlayAnalytics>();
  services.pushAnalytics = std::make_unique<LocalPushAnalytics>();
  services.signIn = std::make_unique<LocalSignIn>();
  services.review = std::make_unique<LocalReview>();
  services.vibrator = std::make_unique<LocalVibrator>();
  services.native = std::make_unique<LocalNativeLayer>();
}

}  // namespace lumen
