#include "economy/achievements.h"

#include <algorithm>

#include "config/config.h"
#include "economy/shop.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_achievement_popup.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using StringExtentions::Yellow;

std::string InLanguage(const std::optional<std::string>& english, const std::optional<std::string>& persian) {
  return (GameManager::instance->IsFarsi() ? persian : english).value_or("");
}

bool IsFoundByTarget(AchievementCondition condition) {
  return condition == AchievementCondition::playInTarget || condition == AchievementCondition::winTarget;
}

void KeepInProfile(const std::shared_ptr<Achievement>& achievement) {
  auto& saved = SignedInProfile().data.achievements;
  const auto isSame = [&](const auto& other) { return *other == *achievement; };
  if (std::ranges::none_of(saved, isSame)) saved.push_back(achievement);
}

}  // namespace

std::string Achievement::Title() const { return InLanguage(title, titleFa); }

std::string Achievement::Name() const { return InLanguage(name, nameFa); }

void Achievement::OnUpdate(std::int64_t lastValue, std::int64_t earn) const {
  Tell(UIManager::instance->achievementPopup, &UIAchievementPopup::ShowProgress, icon.value_or(""), Name(),
       Title(), static_cast<float>(lastValue), static_cast<float>(earn), static_cast<float>(count));
}

void Achievement::OnComplete() const {
  Tell(UIManager::instance->achievementPopup, &UIAchievementPopup::ShowComplete, icon.value_or(""), Name(),
       Title());
  for (const ShopItem& prize : prizes) Shop::instance->Give(prize, "achievement:" + name.value_or(""));
}

void Achievements::Initial() {
  const std::shared_ptr<Profile> profile = GameManager::instance->profile;
  builtFor_ = profile;
  achivments.clear();
  for (const auto& listed : GameManager::Config().achievements) {
    auto& entry = achivments.emplace_back(listed->Copy());
    for (const auto& saved : profile->data.achievements) {
      if (*saved == *listed) entry = saved;
    }
  }
}

void Achievements::CheckAchievement(AchievementCondition condition, std::int64_t earned, bool incremental,
                                    bool save, const std::string& target, GameRules /*rule*/, GameMode mode,
                                    int /*targetlevel*/) {
  // Progress on the entries of an earlier login would be lost.
  if (builtFor_.lock() != GameManager::instance->profile) Initial();

  if (IsFoundByTarget(condition)) {
    const auto found = std::ranges::find_if(achivments, [&](const auto& entry) {
      return entry->condition == condition && entry->target == target && !entry->IsComplete();
    });
    if (found != achivments.end()) CheckAchievement(*found, earned, incremental);
    return;
  }

  if (mode != GameMode::none) {
    for (const auto& entry : achivments) {
      if (entry->mode == mode && !entry->IsComplete()) CheckAchievement(entry, earned, incremental);
    }
    return;
  }

  const auto index = static_cast<std::size_t>(condition);
  if (index >= achivments.size()) return Log::Warning("No achievement counts {}", EnumName(condition));
  if (achivments[index]->IsComplete()) return;
  CheckAchievement(achivments[index], earned, incremental);
  if (save) GameManager::instance->Save("Update achievement: " + EnumName(condition));
}

void Achievements::CheckAchievement(const std::shared_ptr<Achievement>& achievement, std::int64_t earned,
                                    bool incremental) {
  const std::string title = achievement->title.value_or("");
  Log::Info(Yellow(fmt::format("Try Update achivment: {} earned: {} count: {} complete: {} lowest level: {}",
                               title, earned, achievement->count, achievement->IsComplete(),
                               achievement->minTargetlevel)));
  if (earned == 0) {
    achievement->earned = 0;
    return;
  }

  achievement->earned = incremental ? achievement->earned + earned : earned;
  KeepInProfile(achievement);
  if (achievement->IsComplete()) {
    Log::Info(Yellow("achivment: ") + title + "Is Complete");
    achievement->OnComplete();
  } else {
    achievement->OnUpdate(achievement->earned - earned, achievement->earned);
  }
}

void Achievements::sror() const {
  for (const auto& entry : achivments) {
    if (entry->IsComplete()) Log::Info(entry->name.value_or(""));
  }
}

}  // namespace lumen
