/*
 * Forwards the game's events, player id, resource flows and ad rewards to two analytics clients,
 * one for play data and one tied to push messaging. Callers reach one shared component through
 * Instance, and its OnCreate initializes the play client. The push client is used only while
 * PushSetup reports itself initialized, whereas the play client gets events and ids either way.
 * The attribution callbacks just log the text they are given.
 */
#include "device/analytics.h"

#include "device/push_setup.h"
#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "platform/scene/scene.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"

namespace lumen {
namespace {

using Flow = PlayAnalyticsClient::Flow;

Ref<Analytics> existing;

// Looks the client up on each call and dereferences it unchecked, so DeviceServices must hold one
// by then.
PlayAnalyticsClient& PlayService() { return *DeviceServices::Get().playAnalytics; }

PushAnalyticsClient& PushPlatform() { return *DeviceServices::Get().pushAnalytics; }

bool IsMuted() { return Application::IsEditor() || Services::setting().debug; }

}  // namespace

Ref<Analytics> Analytics::Instance() {
  if (!existing) {
    SceneObject& object = Scene::Add("Analytics");
    object.KeepAcrossScenes();
    existing = object.Add<Analytics>();
  }
  return existing;
}

void Analytics::OnCreate() {
  // The first component created claims the shared slot, so Instance also finds one that it did not
  // make itself.
  if (!existing) existing = this;
  PlayService().Initialize();
}

void Analytics::SendEvent(const std::string& name, const std::string& key, const std::string& value) {
  if (IsMuted()) return;
  Log::Info("Analytics: Sending Event:{} key: {}  value: {}", name, key, value);
  if (PushSetup::isPushInitialized) PushPlatform().LogEvent(name, key, value);
  // The play client takes one colon-joined id: shop, open and 5 become shop:open:5.
  PlayService().DesignEvent(fmt::format("{}:{}:{}", name, key, value));
}

void Analytics::SetID(const std::string& value) {
  if (IsMuted()) return;
  // A std::exception from either client is logged here and does not reach the caller.
  try {
    if (PushSetup::isPushInitialized) PushPlatform().SetUserId(value);
    PlayService().SetCustomId(value);
  } catch (const std::exception& failure) {
    Log::Info(StringExtentions::Yellow(failure.what()));
  }
}

void Analytics::SourceResource(const std::string& currency, float amount, const std::string& type,
                               const std::string& id) {
  PlayService().ResourceEvent(Flow::source, currency, amount, type, id);
}

void Analytics::SinkResource(const std::string& currency, float amount, const std::string& type,
                             const std::string& id) {
  PlayService().ResourceEvent(Flow::sink, currency, amount, type, id);
}

void Analytics::AdRewardReceived(const std::string& network, const std::string& placement) {
  PlayService().AdEvent("rewardReceived", "rewardedVideo", network, placement);
}

void Analytics::ConversionDataReceived(const std::string& conversionData) { Log::Info(conversionData); }

void Analytics::ConversionDataFailed(const std::string& error) { Log::Info(error); }

void Analytics::AppOpenAttributionReceived(const std::string& attributionData) { Log::Info(attributionData); }

void Analytics::AppOpenAttributionFailed(const std::string& error) { Log::Info(error); }

}  // namespace lumen
