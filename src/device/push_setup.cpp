#include "device/push_setup.h"

#include <array>

#include "platform/core/text.h"
#include "platform/host/device_services.h"
#include "servicelib/player_data.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"

namespace lumen {
namespace {

using DependencyStatus = PushClient::DependencyStatus;

constexpr const char* kTopic = "TestTopic";

PushClient& Client() { return *DeviceServices::Get().push; }

const char* NameOf(DependencyStatus status) {
  constexpr std::array kNames = {"available", "unavailableDisabled", "unavailableOther"};
  return kNames.at(static_cast<std::size_t>(status));
}

PushClient::TaskCallback LoggingAs(std::string operation) {
  return [operation = std::move(operation)](const PushTask& task) {
    PushSetup::LogTaskCompletion(task, operation);
  };
}

std::string_view OrNull(std::string_view text) { return text.empty() ? "null" : text; }

void LogMessage(const PushMessage& message) {
  Log::Info("Received a new message");
  if (const auto& notification = message.notification) {
    Log::Info("title: {}", notification->title);
    Log::Info("body: {}", notification->body);
    if (notification->androidChannelId) Log::Info("android channel_id: {}", *notification->androidChannelId);
  }
  if (!message.from.empty()) Log::Info("from: {}", message.from);
  if (message.link) Log::Info("link: {}", *message.link);
  if (!message.data.empty()) Log::Info("data:");
  for (const auto& [key, value] : message.data) Log::Info("{}: {}", OrNull(key), OrNull(value));
}

}  // namespace

void PushSetup::OnStart() {
  Client().CheckDependencies(
      WhileAlive(this, [this](DependencyStatus status) { OnDependenciesChecked(status); }));
}

void PushSetup::OnDependenciesChecked(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::available) return InitializePush();
  Log::Warning(StringExtentions::Yellow("This device lacks the services that push messaging needs"));
  Log::Error("Push messaging stays off: {}", NameOf(status));
}

void PushSetup::InitializePush() {
  Guarded("Initialising push messaging", [this] {
    Client().SetRegistersTokenOnInit(true);
    Client().onMessage.Add(this, &PushSetup::OnMessageReceived);
    Client().onToken.Add(this, &PushSetup::OnTokenReceived);
    Client().Subscribe(kTopic, LoggingAs("SubscribeAsync"));
    Log::Info("Push messaging initialised");
    Client().RequestPermission(LoggingAs("RequestPermissionAsync"));
    isPushInitialized = true;
    UpdateFCMToken();
  });
}

void PushSetup::UpdateFCMToken() {
  if (!isPushInitialized) return;
  Client().FetchToken([](const PushTask& task) {
    Log::Info("The push token fetch has finished");
    if (task.status != PushTask::Status::completed || task.result.empty()) return;
    PlayerData::Save("fcm_token", task.result, Services::setting().cryptKey);
    // A new player's token goes with the registration, which waits for the terms to be accepted.
    if (!Velora::Social::ClientID().empty()) Services::social().UpdateFCMToken(task.result);
  });
}

void PushSetup::ToggleTokenOnInit() {
  const bool enabled = !Client().RegistersTokenOnInit();
  Client().SetRegistersTokenOnInit(enabled);
  Log::Info("Set TokenRegistrationOnInitEnabled to {}", BoolText(enabled));
}

bool PushSetup::LogTaskCompletion(const PushTask& task, const std::string& operation) {
  switch (task.status) {
    case PushTask::Status::canceled:
      Log::Info("{} canceled.", operation);
      break;
    case PushTask::Status::failed:
      Log::Info("{} encounted an error.", operation);
      for (const auto& [code, text] : task.errors)
        Log::Info(code ? fmt::format("Error.{}: {}", *code, text) : text);
      break;
    case PushTask::Status::completed:
      Log::Info("{} completed", operation);
      break;
    case PushTask::Status::running:
      break;
  }
  return task.status == PushTask::Status::completed;
}

void PushSetup::OnMessageReceived(const PushMessage& message) {
  Guarded("A push message", [&] {
    LogMessage(message);
    std::optional<std::string> title, body, channelId;
    if (const auto& notification = message.notification) {
      title = notification->title;
      body = notification->body;
      channelId = notification->androidChannelId.value_or("");
    }
    OnMessage(title, body, channelId, message.from, message.link, message.data);
  });
}

void PushSetup::OnTokenReceived(const std::string& token) {
  Log::Info("Received a new registration token");
  OnToken(token);
}

}  // namespace lumen
