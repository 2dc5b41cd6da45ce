/*
 * Shows a rewarded video by trying the configured providers in turn until one gives an outcome.
 * ShowAd starts an attempt with the provider at currentIndex, and the events of its ad or
 * placement store a result in that attempt. A waiting routine passes the result to HandleOutcome,
 * which either delivers it to the caller's callback or moves on to the next provider. Events of
 * earlier attempts are ignored by comparing them with attempt_, and ending an attempt also stops
 * the manager's routines.
 */
#include "device/ads_manager.h"

#include <algorithm>
#include <array>

#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

OfferwallClient& Offerwall() { return *DeviceServices::Get().offerwall; }

void LogPlacement(std::string_view happening, const AdPlacement& placement) {
  Log::Info("Ads: {}: {}", happening, placement.Name());
}

}  // namespace

// The state of one try with one provider. Each try gets a new object, so its address tells current
// events from late ones. `result` stays empty until the outcome is known.
struct AdsManager::Attempt {
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<AdPlacement> placement;
  std::optional<AdResult> result;
};

// Every platform other than Android gets the iOS value, here and in GetID.
const std::string& AdsManager::Ad::GetKey() const { return Application::IsAndroid() ? key : iosKey; }

const std::string& AdsManager::Ad::GetID() const { return Application::IsAndroid() ? id : iOSId; }

std::string AdsManager::Ad::ProviderName() const {
  // Indexed by the enum's value, so the names must keep the order of Ad::Provider; `at` throws for
  // a value past the end.
  constexpr std::array kNames = {"tapsell", "tapcellPlus", "adMob",     "chartboost", "adColony",
                                 "flurry",  "tapjoy",      "engineAds", "google"};
  return kNames.at(static_cast<std::size_t>(provider));
}

std::string AdsManager::AdResult::ToString() const {
  return fmt::format(
      "id: {}, zone: {}, isNotAvailable : {}, isCompleted: {}, isRewarded: {}, isFailed: {}, isCanceled: {},",
      id, zone, BoolText(isNotAvailable), BoolText(isCompleted), BoolText(isRewarded), BoolText(isFailed),
      BoolText(isCanceled));
}

void AdsManager::OnCreate() { instance = this; }

void AdsManager::OnStart() { Initial(); }

void AdsManager::Initial() {
  // The handlers are added before Connect, so that an early answer is not missed. Without a tapjoy
  // entry no connection is made here.
  OfferwallClient& network = Offerwall();
  network.onConnectSuccess.Add(this, &AdsManager::OnConnectSuccess);
  network.onConnectFailure.Add(this, &AdsManager::OnConnectFailure);
  network.onVideoStart.Add(this, &AdsManager::OnVideoStart);
  network.onVideoError.Add(this, &AdsManager::OnVideoError);
  network.onVideoComplete.Add(this, &AdsManager::OnVideoComplete);
  network.onRequestSuccess.Add(this, &AdsManager::OnRequestSuccess);
  network.onRequestFailure.Add(this, &AdsManager::OnRequestFailure);
  network.onContentReady.Add(this, &AdsManager::OnContentReady);
  if (const Ad* entry = GetAdProvider(Ad::Provider::tapjoy)) network.Connect(entry->GetKey());
}

void AdsManager::AddTestDevices() { DeviceServices::Get().rewardedVideo->SetTestDevices({testDeviceId}); }

const AdsManager::Ad& AdsManager::Provider() const {
  // Its kind never has a video, which is the right answer for an empty list.
  static const Ad kBlank{.provider = Ad::Provider::tapsell};
  if (adProviders.empty()) return kBlank;
  // The index can stand one past the end while Deliver runs the callback, so a ShowAd from inside
  // it still gets a real entry, the last one.
  return adProviders[std::clamp(currentIndex, 0, static_cast<int>(adProviders.size()) - 1)];
}

// The pointer leads into adProviders, so it holds only as long as that list is unchanged; null
// means that no entry has this kind.
const AdsManager::Ad* AdsManager::GetAdProvider(Ad::Provider kind) const {
  const auto entry = std::ranges::find(adProviders, kind, &Ad::provider);
  return entry == adProviders.end() ? nullptr : &*entry;
}

// Replaces any attempt under way, whose callback is dropped without a call. `zoneId` applies to
// this try alone: when HandleOutcome moves on, the next provider uses its own zone.
void AdsManager::ShowAd(ResultCallback onResult, std::optional<std::string> zoneId) {
  ShowNotice();
  CancelAd();
  onResult_ = std::move(onResult);
  Log::Info("Ads: show add with provider: {}", currentIndex);
  switch (const Ad& entry = Provider(); entry.provider) {
    case Ad::Provider::tapjoy:
      return ShowOfferwall(zoneId.value_or(entry.zoneId));
    case Ad::Provider::adMob:
      return ShowRewardedAd(entry.GetID());
    case Ad::Provider::tapsell:
      // Reports at once that there is no video, which sends HandleOutcome straight to the next
      // entry. This also ends the search when the list is empty.
      return HandleOutcome({.isNotAvailable = true});
    default:
      return;
  }
}

// Leaves onResult_ in place, because HandleOutcome calls this first and then still needs the
// callback to deliver or to retry.
void AdsManager::CancelAd() {
  EndAttempt();
  showAdInProgress = false;
}

void AdsManager::ShowNotice() {
  const std::string& text = GameManager::instance->IsFarsi() ? noticeFa : noticeEn;
  // Cancelling from the notice ends the attempt without delivering a result.
  UIManager::instance->popup->ShowNotice("Video Rewards", text, WhileAlive(this, [this] { CancelAd(); }));
}

void AdsManager::BeginAttempt() {
  EndAttempt();
  attempt_ = std::make_shared<Attempt>();
}

void AdsManager::EndAttempt() {
  // The routines are stopped together with the attempt they wait on, so no old wait can act on the
  // next one.
  StopAllRoutines();
  attempt_.reset();
}

void AdsManager::SetResult(AdResult result) {
  // The first result stands. A video reports its reward and then that it closed, and the later
  // event must not wipe out the reward. Callers make sure that attempt_ is set.
  if (!attempt_->result) attempt_->result = std::move(result);
}

void AdsManager::AwaitResult() {
  // The lambdas hold their own share of the attempt, since HandleOutcome resets attempt_ while it
  // still reads the result by reference.
  MonoExtentions::Until(
      this, [attempt = attempt_] { return attempt->result.has_value(); },
      [this, attempt = attempt_] { HandleOutcome(*attempt->result); });
}

void AdsManager::HandleOutcome(const AdResult& result) {
  CancelAd();
  if (result.isCompleted || result.isCanceled) return Deliver(result);
  // A video that was only closed has no outcome: the notice stays until the player cancels it.
  if (!result.isNotAvailable && !result.isFailed) return;

  const int entryCount = static_cast<int>(adProviders.size());
  // With 3 entries, a miss at index 0 moves to 1 and tries again; a miss at index 2 moves to 3,
  // which is no entry, so the result is delivered.
  currentIndex = std::clamp(currentIndex + 1, 0, entryCount);
  Log::Info(result.isNotAvailable ? "Ads: isNotAvailable" : "Ads: isFailed");
  Log::Info("Ads: changing provider to: {}", currentIndex);
  if (currentIndex < entryCount) return ShowAd(onResult_);
  Deliver(result);
}

void AdsManager::Deliver(const AdResult& result) {
  // The callback is taken out of onResult_ before it runs, so it is called at most once per
  // ShowAd. An empty callback is skipped.
  if (const ResultCallback onResult = std::exchange(onResult_, nullptr)) onResult(result);
  currentIndex = 0;
}

void AdsManager::ShowRewardedAd(const std::string& unitId) {
  BeginAttempt();
  // The attempt owns the ad that receives this listener, so the listener holds the attempt weakly
  // to avoid a cycle. Events are dropped once another attempt has taken over.
  const auto listener = [this, unitId, attempt = std::weak_ptr(attempt_)](RewardedAd::Happening happening) {
    if (attempt_ && attempt_ == attempt.lock()) OnRewardedAdEvent(happening, unitId);
  };
  // Stored before Load, because the loaded event shows the ad through attempt_->rewardedAd.
  attempt_->rewardedAd = DeviceServices::Get().rewardedVideo->CreateAd(unitId, WhileAlive(this, listener));
  attempt_->rewardedAd->Load();
  AwaitResult();
}

void AdsManager::OnRewardedAdEvent(RewardedAd::Happening happening, const std::string& unitId) {
  using enum RewardedAd::Happening;
  // In the order of the Happening enumerators, whose value is the index.
  constexpr std::array kNames = {"loaded",         "failed to load", "opening",
                                 "failed to show", "reward earned",  "closed"};
  Log::Info("Ads: {}: {}", kNames.at(static_cast<std::size_t>(happening)), unitId);
  switch (happening) {
    case loaded:
      return attempt_->rewardedAd->Show();
    case failedToLoad:
      return SetResult({.isNotAvailable = true});
    case opening:
      showAdInProgress = true;
      return;
    case failedToShow:
      return SetResult({.isFailed = true});
    case rewardEarned:
      return SetResult({.id = unitId, .isCompleted = true, .isRewarded = true});
    case closed:
      return SetResult({.isClosed = true});
  }
}

void AdsManager::ShowOfferwall(const std::string& placementName) {
  BeginAttempt();
  Offerwall().Connect();
  // Waits for OnConnectSuccess to set the flag, while AwaitResult watches separately for the
  // outcome.
  MonoExtentions::Until(
      this, [this] { return isOfferwallConnected; },
      [this, placementName] { RequestPlacement(placementName); });
  AwaitResult();
}

void AdsManager::RequestPlacement(const std::string& placementName) {
  const std::shared_ptr<AdPlacement> placement = Offerwall().CreatePlacement(placementName);
  // Stored before the request goes out, so that IsCurrent recognises the answer.
  attempt_->placement = placement;
  placement->RequestContent();
  MonoExtentions::Until(
      this, [placement] { return placement->IsContentReady(); },
      [this, placement] {
        showAdInProgress = true;
        placement->ShowContent();
      });
}

bool AdsManager::IsCurrent(const AdPlacement& placement) const {
  // Compares the address and not the name, so two tries at the same placement stay distinct.
  return attempt_ && attempt_->placement.get() == &placement;
}

void AdsManager::OnConnectSuccess() {
  Log::Info("Ads: offerwall connected");
  isOfferwallConnected = true;
}

void AdsManager::OnConnectFailure() {
  Log::Info("Ads: offerwall failed to connect");
  isOfferwallConnected = false;
}

void AdsManager::OnRequestSuccess(AdPlacement& placement) {
  Log::Info("Ads: request answered: {}, content available: {}, ready: {}", placement.Name(),
            BoolText(placement.IsContentAvailable()), BoolText(placement.IsContentReady()));
  // An answered request may still bring no content; then the next provider is tried at once,
  // without waiting for the routine.
  if (IsCurrent(placement) && !placement.IsContentAvailable()) HandleOutcome({.isNotAvailable = true});
}

void AdsManager::OnRequestFailure(AdPlacement& placement) {
  LogPlacement("request failed", placement);
  // HandleOutcome moves on for either flag; with both set, it logs the miss as not available.
  if (IsCurrent(placement)) SetResult({.isNotAvailable = true, .isFailed = true});
}

void AdsManager::OnContentReady(AdPlacement& placement) { LogPlacement("content ready", placement); }

void AdsManager::OnVideoStart(AdPlacement& placement) {
  LogPlacement("video started", placement);
  if (IsCurrent(placement)) showAdInProgress = true;
}

void AdsManager::OnVideoError(AdPlacement& placement) {
  LogPlacement("video failed", placement);
  if (IsCurrent(placement)) SetResult({.isFailed = true});
}

void AdsManager::OnVideoComplete(AdPlacement& placement) {
  LogPlacement("video completed", placement);
  if (!IsCurrent(placement)) return;
  // On this network a completed video counts as rewarded; isCompleted is what makes HandleOutcome
  // deliver it.
  SetResult({.id = placement.Name(), .isCompleted = true, .isRewarded = true, .isClosed = true});
}

}  // namespace lumen
