/*
 * Forwards the game's requests to static methods of one Android class, passing the method name and
 * a list of variant values. All of them go through Call, which yields an empty value until
 * InitializeAndroidServices has bound the component. Small helpers turn such empty results into
 * plain defaults, so callers need no platform check. Init stores the notification settings that
 * StartNotificationListener later reads, so it has to come first.
 */
#include "device/native_bridge.h"

#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "platform/render/texture.h"
#include "profile/timer.h"
#include "services/services.h"

namespace lumen {
namespace {

using Value = NativeLayer::Value;

// Class and method names are matched as text at run time, so a rename on the Java side must be
// repeated in this file.
constexpr const char* kBridgeClass = "com.lumen.gameservices.Bridge";
constexpr NativeLayer::Activity kActivity;
constexpr std::int32_t kMillisecondsPerSecond = 1000;

// An empty value or one of another type gives the fallback instead of throwing.
template <class T>
T ResultOr(const Value& result, T fallback) {
  return std::holds_alternative<T>(result) ? std::get<T>(result) : fallback;
}

std::string TextResult(const Value& result) { return ResultOr(result, std::string()); }

// Keeps an absent text apart from an empty one: the first becomes an empty value, the second a
// string.
Value TextOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

std::string Setting(std::string_view key) { return ServicesSetting::Get<std::string>(key); }

// Writes the picture to the data folder under its own name, so a texture named banner becomes
// banner.png. Throws when there is no picture or the write fails.
std::string SaveShareImage() {
  const std::shared_ptr<Texture>& image = Services::setting().shareImage;
  if (!image) throw std::runtime_error("The settings name no picture to share");
  const std::string path = (Application::DataFolder() / (image->name + ".png")).string();
  if (!image->GetImage().SavePng(path)) throw std::runtime_error("Cannot write " + path);
  return path;
}

}  // namespace

Ref<NativeBridge> NativeBridge::Init(std::string serverUrl, std::string confirmUrl, int timeInterval) {
  notificationServerUrl = std::move(serverUrl);
  notificationConfirmUrl = std::move(confirmUrl);
  notificationTimeInterval = timeInterval;
  object().KeepAcrossScenes();
  InitializeAndroidServices();
  return this;
}

void NativeBridge::InitializeAndroidServices() {
  // Elsewhere both the shared instance and isBound_ stay as they were, which keeps Call inactive.
  if (!Application::IsAndroid()) return;
  instance = this;
  isBound_ = true;
}

Value NativeBridge::Call(const std::string& method, const std::vector<Value>& arguments) {
  return isBound_ ? DeviceServices::Get().native->CallStatic(kBridgeClass, method, arguments) : Value();
}

void NativeBridge::OpenApp(const AppData& appData) {
  // Uses the same Java method name as OpenIntent below, but with five arguments instead of three.
  Call("OpenIntent", {kActivity, appData.packageName, appData.installedAppUri, appData.appUrl, appData.id});
}

void NativeBridge::OpenIntent(const std::string& address, intentAction action) {
  Call("OpenIntent", {kActivity, address, action == intentAction::edit ? "edit" : "view"});
}

void NativeBridge::OpenVotePage() {
  // The identifier is appended directly, so the setting must already end with any separator it
  // needs.
  OpenIntent(Setting("bazaarVotePageUri") + Application::Identifier(), intentAction::edit);
}

void NativeBridge::OpenProductPage() {
  OpenIntent(Setting("bazaarProductUri") + Application::Identifier(), intentAction::view);
}

void NativeBridge::OpenDeveloperPage() { OpenIntent(Setting("bazaarDeveloprtUri"), intentAction::view); }

void NativeBridge::Share(const std::string& message, const std::string& path) {
  Call("Share", {kActivity, message, path});
}

void NativeBridge::Share(const std::optional<std::string>& message) {
  // The check comes before SaveShareImage, which would otherwise write a file, and might throw,
  // even where Call does nothing. A given but empty message is sent as it is; only an absent one
  // takes the setting.
  if (isBound_) Share(message ? *message : Setting("shareMessage"), SaveShareImage());
}

// The answer describes the state before the start, so it is false even when the service has just
// been asked to run. An unbound bridge also answers false.
bool NativeBridge::isServiceRunning(const std::string& name) {
  const bool isRunning = ResultOr(Call("isServiceRunning", {name}), false);
  if (!isRunning) StartTimerService();
  return isRunning;
}

void NativeBridge::StartTimerService() { Call("StartTimerService", {kActivity}); }

void NativeBridge::SetGameRunning(bool running) { Call("SetGameRunning", {running}); }

void NativeBridge::StartNotificationListener() {
  // The interval is sent in milliseconds: 30 becomes 30000. It must not exceed 2147483 seconds, or
  // the product overflows a 32-bit int.
  Call("StartPushListener", {kActivity, notificationServerUrl, notificationConfirmUrl,
                             Velora::Social::ClientID(), notificationTimeInterval * kMillisecondsPerSecond});
}

std::string NativeBridge::GetPushGift() { return TextResult(Call("GetGiftFromPush")); }

// The two durations are the first run's and each repeat's.
void NativeBridge::AddTimer(const Timer& timer) {
  Call("AddTimer",
       {kActivity, TextOrNull(timer.name), timer.remain, timer.remain, TextOrNull(timer.notifTitle),
        TextOrNull(timer.notifMsg), timer.isLoop, TextOrNull(timer.notifType)});
}

void NativeBridge::RemoveTimer(const std::string& name) { Call("RemoveTimer", {kActivity, name}); }

void NativeBridge::ClearDoneTimers() { Call("ClearDoneTimers", {kActivity}); }

void NativeBridge::ClearOnGoingTimers() { Call("ClearTimers", {kActivity}); }

// An empty string also stands for a missing or non-text result.
std::string NativeBridge::GetDoneTimers() { return TextResult(Call("GetDoneTimers", {kActivity})); }

std::string NativeBridge::GetOngoingTimers() { return TextResult(Call("GetOngoingTimers", {kActivity})); }

}  // namespace lumen
