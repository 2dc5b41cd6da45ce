#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace lumen {

// A named slot of the offerwall network, holding at most one video.
class AdPlacement {
 public:
  virtual ~AdPlacement() = default;

  virtual const std::string& Name() const = 0;
  virtual void RequestContent() = 0;
  virtual bool IsContentAvailable() const = 0;
  virtual bool IsContentReady() const = 0;
  virtual void ShowContent() = 0;
};

// An ad network with a connect step and named placements. Events come on the main thread, never inside the
// causing call.
class OfferwallClient {
 public:
  virtual ~OfferwallClient() = default;

  virtual void Connect(const std::string& applicationKey) = 0;
  // With the key of the first connection.
  virtual void Connect() = 0;
  virtual std::shared_ptr<AdPlacement> CreatePlacement(const std::string& name) = 0;

  Event<> onConnectSuccess;
  Event<> onConnectFailure;
  Event<AdPlacement&> onRequestSuccess;
  Event<AdPlacement&> onRequestFailure;
  Event<AdPlacement&> onContentReady;
  Event<AdPlacement&> onVideoStart;
  Event<AdPlacement&> onVideoError;
  Event<AdPlacement&> onVideoComplete;
};

// One video of the rewarded-video network.
class RewardedAd {
 public:
  enum class Happening { loaded, failedToLoad, opening, failedToShow, rewardEarned, closed };
  using Listener = std::function<void(Happening)>;

  virtual ~RewardedAd() = default;

  virtual void Load() = 0;
  virtual void Show() = 0;
};

// An ad network with ad unit ids. Listeners are called on the main thread, never inside the causing call.
class RewardedVideoClient {
 public:
  virtual ~RewardedVideoClient() = default;

  virtual std::shared_ptr<RewardedAd> CreateAd(const std::string& unitId, RewardedAd::Listener listener) = 0;
  virtual void SetTestDevices(const std::vector<std::string>& deviceIds) = 0;
};

}  // namespace lumen
