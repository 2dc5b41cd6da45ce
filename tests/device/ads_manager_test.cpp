#include "device/ads_manager.h"

#include "device/device_test.h"

namespace lumen {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = AdsManager::Ad::Provider;
using enum RewardedAd::Happening;

class AdsWithoutShell : public AdsManager {
 public:
  int notices = 0;

 protected:
  void ShowNotice() override { ++notices; }
};

// A rewarded-video network whose events the test raises.
class ScriptedNetwork : public RewardedVideoClient {
 public:
  struct Video : RewardedAd {
    void Load() override {}
    void Show() override { ++shows; }

    Listener raise;
    int shows = 0;
  };

  std::shared_ptr<RewardedAd> CreateAd(const std::string&, RewardedAd::Listener listener) override {
    // A new video per request, kept in order, so an index picks out the events of an older
    // request.
    videos.push_back(std::make_shared<Video>());
    videos.back()->raise = std::move(listener);
    return videos.back();
  }
  void SetTestDevices(const std::vector<std::string>&) override {}

  std::vector<std::shared_ptr<Video>> videos;
};

class Ads : public test::DeviceTest {
 protected:
  void List(std::vector<Kind> kinds) {
    for (const Kind kind : kinds)
      ads.adProviders.push_back({.provider = kind, .id = "unit", .zoneId = "first zone"});
    RunFrames(2);
  }

  void Show(std::optional<std::string> zone = std::nullopt) {
    const auto record = [this](const AdsManager::AdResult& result) {
      const std::string outcome = result.isRewarded ? "rewarded " + result.id
                                  : result.isFailed ? "failed"
                                                    : "none";
      // The provider is asked for during the callback, so the name shows which network the request
      // had reached.
      outcomes.push_back(ads.Provider().ProviderName() + " " + outcome);
    };
    ads.ShowAd(record, std::move(zone));
    RunFrames(10);
  }

  void GiveStandInsAVideo() {
    device.playAd = [this](std::function<void(bool)> onClosed) { closeVideo = std::move(onClosed); };
  }

  AdsWithoutShell& ads = Scene::Add("Ads").Add<AdsWithoutShell>();
  std::vector<std::string> outcomes;
  std::function<void(bool watched)> closeVideo;
};

TEST_F(Ads, FallBackToTheNextNetworkAndPayOnce) {
  GiveStandInsAVideo();
  List({Kind::tapsell, Kind::adMob});
  Show();
  EXPECT_TRUE(ads.showAdInProgress);
  // One notice for each network tried: tapsell has no video to give, adMob has.
  EXPECT_EQ(ads.notices, 2);

  closeVideo(true);
  RunFrames(10);
  EXPECT_THAT(outcomes, ElementsAre("adMob rewarded unit"));
  EXPECT_FALSE(ads.showAdInProgress);
  EXPECT_EQ(ads.currentIndex, 0);
}

TEST_F(Ads, UseTheCallersZoneOnlyForTheFirstNetwork) {
  GiveStandInsAVideo();
  auto& network = Replace<ScriptedNetwork>(device.rewardedVideo);
  List({Kind::tapjoy});
  Show("cash zone");
  closeVideo(true);
  RunFrames(10);

  ads.adProviders.insert(ads.adProviders.begin(), {.provider = Kind::adMob});
  Show("cash zone");
  network.videos[0]->raise(failedToLoad);
  // The closing that follows a failure must not end the request, which has moved on to tapjoy and
  // that network's own zone.
  network.videos[0]->raise(closed);
  RunFrames(10);
  closeVideo(true);
  RunFrames(10);
  EXPECT_THAT(outcomes, ElementsAre("tapjoy rewarded cash zone", "tapjoy rewarded first zone"));
}

TEST_F(Ads, ReportTheLastFailureWhenNoNetworkHasAVideo) {
  Show();
  List({Kind::tapjoy, Kind::tapsell, Kind::adMob});
  ads.Initial();
  Show();
  // The request made with an empty list is answered too; of three failures in a row only the last
  // is passed on.
  EXPECT_THAT(outcomes, ElementsAre("tapsell none", "adMob none"));
  EXPECT_EQ(ads.currentIndex, 0);
}

TEST_F(Ads, AVideoClosedEarlyHasNoOutcome) {
  GiveStandInsAVideo();
  List({Kind::adMob, Kind::tapjoy});
  Show();
  closeVideo(false);
  RunFrames(10);
  // Closing early ends the request without trying tapjoy, as the single notice shows.
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_FALSE(ads.showAdInProgress);
  EXPECT_EQ(ads.notices, 1);
}

TEST_F(Ads, IgnoreTheEventsOfCancelledAndReplacedRequests) {
  auto& network = Replace<ScriptedNetwork>(device.rewardedVideo);
  List({Kind::tapsell, Kind::adMob});
  Show();
  network.videos[0]->raise(opening);
  ads.CancelAd();
  EXPECT_FALSE(ads.showAdInProgress);
  EXPECT_EQ(ads.currentIndex, 1);
  Show();
  Show();

  for (const auto& stale : {network.videos[0], network.videos[1]}) {
    // A stale loaded event must not show its video, a stale opening must not mark a request as
    // running, and a stale reward must not pay.
    for (const auto happening : {loaded, opening, rewardEarned}) stale->raise(happening);
    EXPECT_EQ(stale->shows, 0);
  }
  RunFrames(10);
  EXPECT_FALSE(ads.showAdInProgress);
  EXPECT_THAT(outcomes, IsEmpty());

  network.videos[2]->raise(failedToShow);
  RunFrames(10);
  EXPECT_THAT(outcomes, ElementsAre("adMob failed"));
}

TEST_F(Ads, IgnoreAnOfferwallVideoThatEndsAfterACancel) {
  GiveStandInsAVideo();
  List({Kind::tapjoy});
  Show();
  // The next Show overwrites closeVideo, so the old one is copied first.
  const auto closeStale = closeVideo;
  ads.CancelAd();
  Show();
  closeStale(true);
  RunFrames(10);
  EXPECT_THAT(outcomes, IsEmpty());
}

}  // namespace
}  // namespace lumen
