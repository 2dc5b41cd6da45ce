#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/host/ad_clients.h"
#include "platform/scene/component.h"

namespace lumen {

// Shows a rewarded video, trying the listed networks in order, and reports the final outcome of a request.
class AdsManager : public Component {
 public:
  // One network of the list.
  struct Ad {
    enum class Provider {
      tapsell,
      tapcellPlus,
      adMob,
      chartboost,
      adColony,
      flurry,
      tapjoy,
      engineAds,
      google
    };

    const std::string& GetKey() const;
    const std::string& GetID() const;
    std::string ProviderName() const;

    Provider provider = Provider::tapsell;
    std::string key{};
    std::string iosKey{};
    std::string id{};
    std::string iOSId{};
    std::string zoneId{};
    std::string zoneId2{};
    std::string zoneId3{};
    std::string zoneId4{};
    std::string zoneId5{};
    std::string zoneId6{};
  };
  using AdProviders = std::vector<Ad>;

  struct AdResult {
    std::string ToString() const;

    std::string id{};
    std::string zone{};
    bool isNotAvailable = false;
    bool isCompleted = false;
    bool isRewarded = false;
    bool isFailed = false;
    bool isOpened = false;
    bool isCanceled = false;
    bool isClosed = false;
  };
  using ResultCallback = std::function<void(const AdResult&)>;

  static inline Ref<AdsManager> instance;

  // Replaces any earlier request. `onResult` runs at most once: not at all when the player cancels the notice
  // or closes the video before earning the reward.
  void ShowAd(ResultCallback onResult, std::optional<std::string> zoneId = std::nullopt);
  void ShowRewardedAd(const std::string& unitId);
  void CancelAd();

  // The entry in use; during `onResult`, the one that gave the outcome. A blank one when the list is empty.
  const Ad& Provider() const;
  // Null when the list has no entry of that kind.
  const Ad* GetAdProvider(Ad::Provider kind) const;

  void Initial();
  void AddTestDevices();

  std::string noticeEn = "Looking for videos!\n Please wait...";
  std::string noticeFa = "در حال جستجوی تبلیغ\n منتظر بمانید...";
  AdProviders adProviders;
  std::string testDeviceId = "00000000000000000000000000000000";
  int currentIndex = 0;
  bool showAdInProgress = false;
  bool isOfferwallConnected = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  // Tells the player that a video is being looked for; cancelling it calls `CancelAd`.
  virtual void ShowNotice();

 private:
  // One try with one network. Events that belong to any other than the current one are ignored.
  struct Attempt;

  void BeginAttempt();
  void EndAttempt();
  void ShowOfferwall(const std::string& placementName);
  void RequestPlacement(const std::string& placementName);
  void OnRewardedAdEvent(RewardedAd::Happening happening, const std::string& unitId);
  void SetResult(AdResult result);
  void AwaitResult();
  void HandleOutcome(const AdResult& result);
  void Deliver(const AdResult& result);

  bool IsCurrent(const AdPlacement& placement) const;
  void OnConnectSuccess();
  void OnConnectFailure();
  void OnRequestSuccess(AdPlacement& placement);
  void OnRequestFailure(AdPlacement& placement);
  void OnContentReady(AdPlacement& placement);
  void OnVideoStart(AdPlacement& placement);
  void OnVideoError(AdPlacement& placement);
  void OnVideoComplete(AdPlacement& placement);

  ResultCallback onResult_;
  std::shared_ptr<Attempt> attempt_;
};

}  // namespace lumen
