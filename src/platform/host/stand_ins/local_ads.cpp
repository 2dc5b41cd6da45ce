// Two ad networks whose only video is whatever `DeviceServices::playAd` shows.

#include <fmt/format.h>
#include <utility>

#include "platform/host/stand_ins/stand_ins.h"
#include "platform/scene/frame_loop.h"

namespace lumen {

namespace {

// Asked anew at each step, since playAd may be set or cleared between a request and a show.
bool HasVideo() { return static_cast<bool>(DeviceServices::Get().playAd); }

// Must be owned by a shared_ptr, as CreatePlacement makes it: posted steps hold on to the
// placement through shared_from_this, which throws without such an owner.
class LocalPlacement : public AdPlacement, public std::enable_shared_from_this<LocalPlacement> {
 public:
  explicit LocalPlacement(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const override { return name_; }
  bool IsContentAvailable() const override { return hasContent_; }
  bool IsContentReady() const override { return hasContent_; }

  void RequestContent() override {
    // The flag changes in a posted step, not during the request, and is posted ahead of the
    // announcements that tell listeners about it.
    FrameLoop::Post([self = shared_from_this()] { self->hasContent_ = HasVideo(); });
    Announce(&OfferwallClient::onRequestSuccess);
    if (HasVideo()) Announce(&OfferwallClient::onContentReady);
  }

  void ShowContent() override {
    // Showing uses the content up, even when it ends in an error, so a second ShowContent without
    // a new RequestContent gives onVideoError.
    if (!std::exchange(hasContent_, false) || !HasVideo()) return Announce(&OfferwallClient::onVideoError);
    Announce(&OfferwallClient::onVideoStart);
    DeviceServices::Get().playAd([self = shared_from_this()](bool watched) {
      if (watched) self->Announce(&OfferwallClient::onVideoComplete);
    });
  }

 private:
  // Takes the event as a pointer to member and looks up the offerwall only when the posted step
  // runs, so one must be installed then.
  void Announce(Event<AdPlacement&> OfferwallClient::*event) {
    FrameLoop::Post(
        [self = shared_from_this(), event] { ((*DeviceServices::Get().offerwall).*event)(*self); });
  }

  std::string name_;
  bool hasContent_ = false;
};

class LocalOfferwall : public OfferwallClient {
 public:
  void Connect(const std::string&) override { Connect(); }
  void Connect() override {
    FrameLoop::Post([] { DeviceServices::Get().offerwall->onConnectSuccess(); });
  }
  std::shared_ptr<AdPlacement> CreatePlacement(const std::string& name) override {
    return std::make_shared<LocalPlacement>(name);
  }
};

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  explicit LocalRewardedAd(Listener listener) : listener_(std::move(listener)) {}

  void Load() override {
    // Unlike a placement's content, this flag is set at once; only the answer is posted.
    isLoaded_ = HasVideo();
    Announce(isLoaded_ ? Happening::loaded : Happening::failedToLoad);
  }

  void Show() override {
    if (!std::exchange(isLoaded_, false) || !HasVideo()) return Announce(Happening::failedToShow);
    Announce(Happening::opening);
    DeviceServices::Get().playAd([self = shared_from_this()](bool watched) {
      // The reward is posted before the closing: a watched video gives opening, rewardEarned,
      // closed, and one broken off gives opening, closed.
      if (watched) self->Announce(Happening::rewardEarned);
      self->Announce(Happening::closed);
    });
  }

 private:
  void Announce(Happening happening) {
    // Copies the listener, so the posted call does not need the ad to be alive.
    FrameLoop::Post([listener = listener_, happening] { listener(happening); });
  }

  Listener listener_;
  bool isLoaded_ = false;
};

class LocalRewardedVideo : public RewardedVideoClient {
 public:
  // The first argument is ignored: all ads made here play the same video.
  std::shared_ptr<RewardedAd> CreateAd(const std::string&, RewardedAd::Listener listener) override {
    return std::make_shared<LocalRewardedAd>(std::move(listener));
  }
  void SetTestDevices(const std::vector<std::string>& deviceIds) override {
    DeviceServices::Get().Record(fmt::format("ad test devices {}", fmt::join(deviceIds, " ")));
  }
};

}  // namespace

void InstallLocalAds(DeviceServices& services) {
  services.offerwall = std::make_unique<LocalOfferwall>();
  services.rewardedVideo = std::make_unique<LocalRewardedVideo>();
}

}  // namespace lumen
