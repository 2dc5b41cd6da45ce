// Push messaging by long poll: the backend keeps each token's messages until this client asks for them.

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/host/stand_ins/stand_ins.h"
#include "platform/http/http_client.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/time.h"

namespace lumen {

namespace {

// Asks the backend for push messages over HTTP, one request at a time, and raises each readable
// one through onMessage. Nothing is asked until Register has run, from FetchToken or from enabling
// registration on init. From then on Poll drives it all: it takes in a finished transfer, then
// starts the next once nextAskAt_ has passed. Callers' callbacks are posted to FrameLoop, not
// called from within the request.
constexpr double kReplyAllowance = 5;
constexpr double kPauseAfterReply = 0.25;
constexpr double kPauseAfterFailure = 2;
constexpr double kPauseAfterNonsense = 60;

std::string Token() { return Application::InstallationSecret("push-token"); }

PushMessage ReadMessage(const Json& json) {
  PushMessage message;
  message.from = Application::Server().host;
  const PushNotification notification{.title = json.value("title", ""), .body = json.value("body", "")};
  if (!notification.title.empty() || !notification.body.empty()) message.notification = notification;
  // Throws when "data" is missing or holds a value that is not a string; Receive catches it.
  for (const auto& [key, value] : json.at("data").items()) message.data[key] = value.get<std::string>();
  return message;
}

class LocalPush : public PushClient {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> onAnswer) override {
    FrameLoop::Post([onAnswer = std::move(onAnswer)] { onAnswer(DependencyStatus::available); });
  }

  bool RegistersTokenOnInit() const override { return registersOnInit_; }
  void SetRegistersTokenOnInit(bool enabled) override {
    registersOnInit_ = enabled;
    if (enabled) Register();
  }

  // The topic is only recorded; it is not part of the address that Ask builds.
  void Subscribe(const std::string& topic, TaskCallback onDone) override {
    DeviceServices::Get().Record("subscribe " + topic);
    Complete(std::move(onDone), "");
  }
  void RequestPermission(TaskCallback onDone) override { Complete(std::move(onDone), ""); }
  void FetchToken(TaskCallback onDone) override {
    Register();
    Complete(std::move(onDone), Token());
  }

  void Poll() override {
    // Emptying transfer_ here lets Ask run again, while the temporary pointer keeps the response
    // alive until Receive returns.
    if (transfer_ && transfer_->IsDone()) Receive(std::exchange(transfer_, nullptr)->Response());
    if (isRegistered_ && !transfer_ && Time::RealNow() >= nextAskAt_) Ask();
  }

 private:
  static void Complete(TaskCallback onDone, std::string result) {
    FrameLoop::Post([onDone = std::move(onDone), result = std::move(result)] { onDone({.result = result}); });
  }

  void Register() {
    // Only the first call announces the token; turning registration on init off later does not
    // stop the asking.
    if (std::exchange(isRegistered_, true)) return;
    FrameLoop::Post([] { DeviceServices::Get().push->onToken(Token()); });
  }

  void Ask() {
    const int wait = DeviceServices::Get().pushWaitSeconds;
    // The timeout outlasts the wait: with a wait of 30 the request may take 35 seconds.
    transfer_ = HttpClient::Send({
        .url = fmt::format("{}push/{}?wait={}", Application::Server().Url(), Token(), wait),
        .timeout = wait + kReplyAllowance,
        .isLongPoll = wait > 0,
    });
  }

  void Receive(const HttpResponse& response) {
    nextAskAt_ = Time::RealNow() + (response.IsError() ? kPauseAfterFailure : kPauseAfterReply);
    if (response.IsError()) return;
    try {
      for (const Json& message : ParseJson(response.body))
        onMessage.RaiseGuarded("A push message", ReadMessage(message));
    } catch (const std::exception& error) {
      Log::Warning("Unreadable push messages: {}", error.what());
      // Replaces the quarter-second pause set above. If the third message is unreadable, the first
      // two have been raised and the rest are dropped.
      nextAskAt_ = Time::RealNow() + kPauseAfterNonsense;
    }
  }

  bool registersOnInit_ = false;
  bool isRegistered_ = false;
  double nextAskAt_ = 0;
  std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace

void InstallLocalPush(DeviceServices& services) { services.push = std::make_unique<LocalPush>(); }

}  // namespace lumen
