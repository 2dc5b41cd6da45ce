#pragma once

#include <functional>
#include <memory>

#include "platform/host/ad_clients.h"
#include "platform/host/device_clients.h"
#include "platform/host/push_client.h"

namespace lumen {

// The services of the device. Each begins as a local stand-in, and a test may put its own in its place:
//
//   DeviceServices::Get().vibrator->Vibrate();
struct DeviceServices {
  static DeviceServices& Get();
  // Drops every service; the next `Get` makes fresh stand-ins.
  static void Reset();

  std::unique_ptr<PushClient> push;
  std::unique_ptr<OfferwallClient> offerwall;
  std::unique_ptr<RewardedVideoClient> rewardedVideo;
  std::unique_ptr<PlayAnalyticsClient> playAnalytics;
  std::unique_ptr<PushAnalyticsClient> pushAnalytics;
  std::unique_ptr<SignInClient> signIn;
  std::unique_ptr<ReviewClient> review;
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<NativeLayer> native;

  // Shows what passes for a video in the stand-in ad networks, and tells whether it was watched to its end.
  // The scene supplies it; while it is empty those networks have no videos.
  std::function<void(std::function<void(bool watched)> onClosed)> playAd;

  // How long the backend may hold the push stand-in's request. That wait runs on the wall clock, so under a
  // simulated one it must be 0.
  int pushWaitSeconds = 20;

  // One line for each thing that a stand-in did in place of the real service, such as "vibrate" or
  // "design event shop:open:100". The latest are kept in "device.log" in the data folder too.
  std::vector<std::string> journal;
  void Record(std::string line);
};

}  // namespace lumen
