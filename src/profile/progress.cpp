// Experience, rank and trophies.

#include <algorithm>

#include "config/config.h"
#include "economy/achievements.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/ui_club.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr int kClubRank = 7;
constexpr int kFirstRankMilestone = 100;
constexpr int kSecondRankMilestone = 200;

// Filters a copy of the configured list, so the configuration stays untouched. A mode whose level
// equals the rank is available.
Profile::ModeList ModesAvailableAt(int rank) {
  Profile::ModeList modes = GameManager::Config().modes;
  std::erase_if(modes, [rank](const auto& mode) { return rank < mode->availableAtLevel; });
  return modes;
}

void ReportMilestone(Achievement::Condition condition) {
  GameManager::instance->achievements->CheckAchievement(condition, 1, false, false);
}

}  // namespace

float Profile::XpProgress() const {
  return static_cast<float>(data.xp) / GameManager::Config().GetRankXp(rank);
}

bool Profile::IncreaseXp(float value) {
  const Config& config = GameManager::Config();
  float left = 0;
  const int newRank = config.CalculateRankByXp(static_cast<float>(data.xp), value, rank, left);
  if (newRank <= rank) {
    data.xp += static_cast<int>(value);
    return false;
  }

  // Taken before Rankup changes the rank, since the modes opened are the difference between the
  // two lists.
  const ModeList before = ModesAvailableAt(rank);
  Rankup(newRank - rank);
  // What is left over after the new rank was reached replaces the old experience instead of adding
  // to it.
  data.xp = static_cast<int>(left);

  const ModeList after = ModesAvailableAt(rank);
  const XP reward = config.GetXpDetailsByRank(rank);
  if (after.size() > before.size())
    GameManager::instance->onRankup(rank, GetLastOpendeMode(before, after), reward);
  Shop::instance->Give(reward.prizeType == CurrencyType::coin ? Itemtype::coin : Itemtype::cash, "rankup",
                       reward.prizeCount);
  data.vip += reward.vipPoint;
  return true;
}

void Profile::Rankup(int value) {
  const int oldRank = rank;
  rank += value;
  // The flag is true only when this step crosses the limit: from 6 to 7 it is, from 7 to 8 it is
  // not.
  if (rank >= kClubRank) UIManager::instance->club->CheckUnlockClub(oldRank < kClubRank);
  // The higher milestone is tested first, because a rank of 200 would also pass the test for 100.
  if (rank >= kSecondRankMilestone) {
    ReportMilestone(Achievement::Condition::getLevel200);
  } else if (rank >= kFirstRankMilestone) {
    ReportMilestone(Achievement::Condition::getLevel100);
  }
}

Profile::ModeList Profile::GetLastOpendeMode(const ModeList& lastModes, const ModeList& newModes) {
  ModeList opened = newModes;
  std::erase_if(opened, [&](const auto& mode) {
    // Compares the modes themselves, not the pointers to them.
    return std::ranges::any_of(lastModes, [&](const auto& known) { return *known == *mode; });
  });
  return opened;
}

std::optional<Trophy> Profile::AddTrophy(const std::optional<std::string>& trophyName, int count) {
  const std::optional<Trophy> listed =
      trophyName ? GameManager::Config().GetTrophy(*trophyName) : std::nullopt;
  if (!listed) {
    Log::Info("no Trophy found for mode: " + trophyName.value_or(""));
    return std::nullopt;
  }

  auto held = std::ranges::find(data.trophies, ToLower(*trophyName),
                                [](const Trophy& each) { return ToLower(each.name); });
  // A first trophy of its kind starts as a copy of the configured one.
  if (held == data.trophies.end()) held = data.trophies.insert(held, *listed);
  // A negative count cannot take it below zero, and the inner maximum keeps the upper bound from
  // falling under the lower, which clamp does not allow.
  held->have = std::clamp(held->have + count, 0, std::max(held->need, 0));

  // Copied before the reset, so the caller sees the full count. With 4 of 5 held, adding 1 returns
  // 5 of 5, while the stored trophy goes back to 0 and counts one more earned.
  const Trophy result = *held;
  if (held->have == held->need) {
    held->have = 0;
    ++held->earned;
  }
  return result;
}

}  // namespace lumen
