#include "services/network_listener.h"

#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/http/http_client.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

constexpr double kProbeTimeout = 7;

std::string_view Describe(Reachability reachability) {
  if (reachability == Reachability::none) return "No network";
  return reachability == Reachability::carrierData ? "Carrier data network" : "Local area network";
}

}  // namespace

Ref<NetworkListener> NetworkListener::instance() {
  if (!instance_) instance_ = Scene::Add("Network Listener").Add<NetworkListener>();
  return instance_;
}

bool NetworkListener::IsConnected() {
  const Reachability reachability = Application::NetworkReachability();
  Log::Info(Describe(reachability));
  return reachability != Reachability::none;
}

void NetworkListener::StartWebConnectionListener(int updateRate, const std::string& url) {
  conncetionTestLink = url;
  StopAllRoutines();
  isConneced = true;
  c_con = Start(Probe(updateRate));
}

Routine NetworkListener::WebConnectionListener(int updateRate) {
  for (;;) {
    SetConnected(IsConnected());
    co_await WaitSeconds(updateRate);
  }
}

void NetworkListener::OnConnectionProven() {
  provenAt_ = Time::RealNow();
  isConneced = true;
}

Routine NetworkListener::Probe(int updateRate) {
  for (;;) {
    const double sentAt = Time::RealNow();
    const auto transfer = HttpClient::Send({.url = conncetionTestLink, .timeout = kProbeTimeout});
    while (!transfer->IsDone()) co_await NextFrame();
    const HttpResponse& response = transfer->Response();
    if (sentAt < provenAt_) {
      Log::Info("A probe sent before the last connection is not heard");
    } else if (response.IsError() || !response.body.empty()) {
      // An empty success proves nothing either way.
      SetConnected(!response.IsError());
    }
    co_await WaitSeconds(updateRate);
  }
}

void NetworkListener::SetConnected(bool connected) {
  if (std::exchange(isConneced, connected) == connected) return;
  for (const auto listeners = iweb; const auto& listener : listeners) {
    Guarded("A connection listener", [&] { listener->IsConnect(connected); });
  }
}

}  // namespace lumen
