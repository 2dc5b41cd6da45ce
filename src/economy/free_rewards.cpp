// The daily gifts, the videos and the backend's rewards. The missions are in missions.cpp.

#include "economy/free_rewards.h"

#include <algorithm>
#include <map>
#include <utility>

#include "config/config.h"
#include "device/ads_manager.h"
#include "device/analytics.h"
#include "device/audio_manager.h"
#include "economy/achievements.h"
#include "economy/amounts.h"
#include "economy/shop.h"
#include "economy/timer_notice.h"
#include "platform/core/json.h"
#include "platform/host/application.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_free_rewards.h"
#include "ui/shop/ui_reward_popup.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

constexpr const char* kNoVideoEn = "Sorry,there aren't any videos at the moment.\n Please try again later.";
constexpr const char* kNoVideoFa = "متاسفانه در این لحظه تبلیغی پیدا نشد\n لطفا بعدا تلاش کنید";

// The page reads the gifts, the missions and their countdowns from here whenever it opens, so a page that was
// never built need not be told.
const Ref<UIFreeRewards>& Page() { return UIManager::instance->freeRewards.Built(); }

// The rewards of a claim's reply. The ids of those that cannot be read join `unreadable`: they can never be
// paid, and confirming them spares the backend sending them again at every claim.
std::vector<Reward> ReadRewards(const std::string& text, std::vector<std::int64_t>& unreadable) {
  std::vector<Reward> rewards;
  const std::optional<Json> list = TryParseJson(text);
  if (!list || !list->is_array()) return rewards;
  for (const Json& element : *list) {
    if (Guarded("An online reward", [&] { rewards.push_back(Reward::FromJson(JsonText(element))); }))
      continue;
    if (const Json* id = FindMember(element, "id"); id && id->is_number_integer())
      unreadable.push_back(id->get<std::int64_t>());
  }
  return rewards;
}

bool Holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::ranges::find(ids, id) != ids.end();
}

void ReportFirstPlace(const std::string& board) {
  static const std::map<std::string, AchievementCondition> kConditions{
      {"weekly", AchievementCondition::winWeeklyLeaderboard},
      {"Club Leaderboard", AchievementCondition::winClubLeaderboard},
      {"hall", AchievementCondition::winHallLeaderboard},
      {"friend", AchievementCondition::winFriendsLeaderboard}};
  if (kConditions.contains(board))
    Achievements::instance->CheckAchievement(kConditions.at(board), 1, true, false);
}

// Closes the waiting notice, and tells the player when there was no video.
bool WasWatched(const AdsManager::AdResult& result, std::string_view noAdsLine) {
  Log::Info("Ads: {}", result.ToString());
  UIPopupManager& popups = *UIManager::instance->popup;
  popups.CloseAllPopups();
  if (result.isCompleted || Application::IsEditor()) return true;

  if (result.isNotAvailable || result.isFailed) {
    Log::Info(noAdsLine);
    popups.ShowNotice("Videos unavailable", GameManager::instance->IsFarsi() ? kNoVideoFa : kNoVideoEn);
  }
  return false;
}

void ReportAd(std::string AdsManager::Ad::*zone) {
  const AdsManager::Ad& provider = AdsManager::instance->Provider();
  Analytics::Instance()->AdRewardReceived(provider.ProviderName(), provider.*zone);
}

}  // namespace

struct FreeRewards::DailyGift {
  const char* timerName;
  std::shared_ptr<Timer> FreeRewards::*timer;
  std::int64_t Config::*period;
  Ref<Label> UIFreeRewards::*countdownLabel;
  void (UIFreeRewards::*setState)(bool active, std::int64_t seconds);
  bool FreeRewards::*isReady;
  TimerNotice notice;

  std::int64_t Period() const { return GameManager::Config().*period; }
};

const FreeRewards::DailyGift FreeRewards::kDailyCoin{"daily_coin",
                                                     &FreeRewards::dailyCoinTimer,
                                                     &Config::dailyCoinPeriod,
                                                     &UIFreeRewards::dailyCoinTimerLbl,
                                                     &UIFreeRewards::SetDailyCoinState,
                                                     &FreeRewards::dailyCoinReady_,
                                                     {.titleEn = "We have a free Coin for you!",
                                                      .messageEn = "Your daily Coin is ready to taken",
                                                      .titleFa = "سکه رایگان امروز آمادست ",
                                                      .messageFa = "همین حالا سکه رایگان دریافت کنید!"}};

const FreeRewards::DailyGift FreeRewards::kDailyCash{"daily_cash",
                                                     &FreeRewards::dailyCashTimer,
                                                     &Config::dailyCashPeriod,
                                                     &UIFreeRewards::dailyCashTimerLbl,
                                                     &UIFreeRewards::SetDailyCashState,
                                                     &FreeRewards::dailyCashReady_,
                                                     {.titleEn = "Daily Cash is ready!",
                                                      .messageEn = "Your daily Cash is ready to taken",
                                                      .titleFa = "اسکانس رایگان آمادست",
                                                      .messageFa = "همین حالا اسکناس رایگان دریافت کنید!"}};

void FreeRewards::OnStart() { Clock::onWeekend.Add(this, &FreeRewards::CollectOnlineRewards); }

void FreeRewards::Initial() {
  for (std::shared_ptr<Timer>* timer : {&dailyMissionTimer, &dailyCoinTimer, &dailyCashTimer}) {
    ResetTimer(*timer);
  }
  SetNewCount(0);
  // The profile of a login is the one that the backend holds, with everything credited in it.
  unsavedCredits_.clear();
  CollectOnlineRewards();
  InitialMissions();
  InitialDailyCoinTimer();
  InitialDailyCashTimer();
}

void FreeRewards::SetNewCount(int count) {
  newCount_ = count;
  const UIManager& ui = *UIManager::instance;
  // The page clears the badge when it opens, and it stays so while the page is open.
  if (!ui.giftBadge || (Page() && Page()->object().IsActiveInHierarchy())) return;
  ui.giftBadge->SetActive(count > 0);
  ui.giftBadgeLbl->SetText(std::to_string(count));
}

void FreeRewards::ShowGifts(UIFreeRewards& page) const {
  for (const DailyGift* gift : {&kDailyCoin, &kDailyCash}) {
    const bool isReady = this->*gift->isReady;
    (page.*gift->setState)(isReady, isReady ? gift->Period() : (this->*gift->timer)->remain);
  }
}

void FreeRewards::ShowGift(const DailyGift& gift, bool isReady, std::int64_t seconds) {
  this->*gift.isReady = isReady;
  Tell(Page(), gift.setState, isReady, seconds);
}

// One claim at a time. The ids that a claim confirms are forgotten once it is answered, which is safe only
// while no reply to an earlier claim, still listing them, can arrive after it. A claim whose request and
// grant have both stopped unfinished, as going offline drops the requests under way, is over.
void FreeRewards::CollectOnlineRewards() {
  const Profile& player = SignedInProfile();
  if (player.client_id.empty()) return;
  if (isClaiming_ && (claimRequest_.IsRunning() || claimGrant_.IsRunning())) {
    claimAgain_ = true;
    return;
  }
  isClaiming_ = true;
  claimAgain_ = false;
  // What a crash could still take from the player is not confirmed yet: the backend sends it again, and it is
  // not paid twice.
  std::vector<std::int64_t> confirmed = player.data.creditedRewards;
  std::erase_if(confirmed, [this](std::int64_t id) { return Holds(unsavedCredits_, id); });
  const auto onAnswer = [this, confirmed, claimant = player.client_id](const Respond& reply) {
    claimGrant_ = MonoExtentions::Until(
        this, [] { return UIManager::instance->state != UIState::startup; },
        [this, confirmed, claimant, text = reply.data.value_or("")] {
          // Another login's rewards stay due to their own player, who gets them at their next claim.
          if (SignedInProfile().client_id == claimant) GrantOnlineRewards(text, confirmed);
          FinishClaim();
        });
  };
  claimRequest_ = Services::social().Collect_Reward(
      confirmed, WhileAlive(this, onAnswer), WhileAlive(this, [this](const Respond&) { FinishClaim(); }));
}

void FreeRewards::FinishClaim() {
  isClaiming_ = false;
  if (std::exchange(claimAgain_, false)) CollectOnlineRewards();
}

void FreeRewards::GrantOnlineRewards(const std::string& reply, const std::vector<std::int64_t>& confirmed) {
  std::vector<std::int64_t>& credited = SignedInProfile().data.creditedRewards;
  // The backend has forgotten what this claim confirmed, so no later reply lists it.
  std::erase_if(credited, [&](std::int64_t id) { return Holds(confirmed, id); });
  std::vector<std::int64_t> unreadable, paid;
  rewards.clear();
  for (Reward& reward : ReadRewards(reply, unreadable)) {
    // A reward whose reply was lost, or that came again before its confirmation, is paid once.
    if (reward.id != 0) {
      if (Holds(credited, reward.id)) continue;
      credited.push_back(reward.id);
      paid.push_back(reward.id);
    }
    Shop::instance->Give(reward.type, "online_rewards_" + reward.name, reward.count);
    if (reward.place == 0) ReportFirstPlace(reward.name);
    rewards.push_back(std::move(reward));
  }
  for (const std::int64_t id : unreadable) {
    if (!Holds(credited, id)) credited.push_back(id);
  }
  unsavedCredits_.insert(unsavedCredits_.end(), paid.begin(), paid.end());
  GameManager::instance->Save("CollectOnlineRewards", nullptr, WhileAlive(this, [this, paid] {
                                std::erase_if(unsavedCredits_,
                                              [&](std::int64_t id) { return Holds(paid, id); });
                              }));
  if (!rewards.empty()) Tell(UIManager::instance->rewardsPopup, &UIRewardPopup::Show, rewards);
}

void FreeRewards::InitialDailyCoinTimer() { RestoreGift(kDailyCoin); }

void FreeRewards::InitialDailyCashTimer() { RestoreGift(kDailyCash); }

void FreeRewards::RestoreGift(const DailyGift& gift) {
  const std::shared_ptr<Timer> stored = SignedInProfile().data.FindTimer(gift.timerName);
  if (!stored) return OnGiftReady(gift);

  this->*gift.timer = stored;
  BindGiftTimer(gift);
  ShowGift(gift, false, stored->remain);
  stored->Resume();
}

void FreeRewards::BindGiftTimer(const DailyGift& gift) {
  Timer& timer = *(this->*gift.timer);
  timer.onTick = [&gift, &timer] {
    if (Page()) ((*Page()).*gift.countdownLabel)->SetText(CountdownText(timer));
  };
  timer.onDone = WhileAlive(this, [this, &gift] { OnGiftReady(gift); });
}

void FreeRewards::OnGiftReady(const DailyGift& gift) {
  SetNewCount(NewCount() + 1);
  ShowGift(gift, true, gift.Period());
}

bool FreeRewards::ClaimGift(const DailyGift& gift) {
  if (SignedInProfile().data.FindTimer(gift.timerName)) return false;

  std::shared_ptr<Timer>& timer = this->*gift.timer;
  ResetTimer(timer);
  gift.notice.CopyTo(*timer);
  BindGiftTimer(gift);
  ShowGift(gift, false, gift.Period());

  // The countdown is stored with the gift, by this phone's clock until the backend tells the time. Otherwise
  // a save in between, or a failed answer, would keep the gift and offer it again.
  timer->name = gift.timerName;
  timer->remain = gift.Period();
  timer->end = Clock::Now() + gift.Period();
  SignedInProfile().data.timers.push_back(timer);
  return true;
}

void FreeRewards::StartGiftTimer(const DailyGift& gift) {
  (this->*gift.timer)->Start(gift.timerName, gift.Period(), true);
}

void FreeRewards::CollectDailyFreeCoin() {
  if (!ClaimGift(kDailyCoin)) return;
  const Config& config = GameManager::Config();
  Shop::instance->Give(Itemtype::coin, "daily",
                       TruncateAmount(static_cast<float>(config.dailyCoin) * config.dailyCoinBalanceRatio));
  Tell(Page(), &UIFreeRewards::ShowDailyCoinParticle);
  AudioManager::instance->CollectingCoin();
  StartGiftTimer(kDailyCoin);
}

void FreeRewards::CollectDailyCash() {
  if (!ClaimGift(kDailyCash)) return;
  const Config& config = GameManager::Config();
  const ShopItem cash{
      .icon = config.cashIcon, .type = Itemtype::cash, .count = config.dailyCash, .color = {0, 1, 0, 1}};
  Shop::instance->Give(cash, "daily_cash");
  UIManager::instance->OnPurchaseSuccess(cash, InPlayersLanguage("Congratulations!", "تبریک!"),
                                         [] { Tell(Page(), &UIFreeRewards::ShowAdCashParticle); });
  AudioManager::instance->CollectingCash();
  StartGiftTimer(kDailyCash);
}

void FreeRewards::ShowAd() {
  AdsManager::instance->ShowAd([](const AdsManager::AdResult& result) {
    if (!WasWatched(result, "Ads: No ads available!")) return;
    Shop::instance->Give(Itemtype::coin, "Ad", GameManager::Config().coinAdBaseReward);
    Tell(Page(), &UIFreeRewards::ShowAdCoinParticle);
    GameManager::instance->Save("ShowAd");
    ReportAd(&AdsManager::Ad::zoneId);
  });
}

void FreeRewards::ShowExpensiveAd() {
  if (Application::IsEditor()) return CollectDailyCash();
  const auto onResult = [this](const AdsManager::AdResult& result) {
    if (!WasWatched(result, "Ads: No Expensive ads available!")) return;
    ReportAd(&AdsManager::Ad::zoneId2);
    CollectDailyCash();
  };
  AdsManager::instance->ShowAd(WhileAlive(this, onResult), AdsManager::instance->Provider().zoneId2);
}

}  // namespace lumen
