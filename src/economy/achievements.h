#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/achievement.h"
#include "platform/scene/component.h"

namespace lumen {

struct Profile;

// Counts the player's progress on the catalogue's achievements.
class Achievements : public Component {
 public:
  static inline Ref<Achievements> instance;

  // Builds the working list from the catalogue and the loaded profile.
  void Initial();
  // With `incremental` the amount is added to the progress; without, it replaces it.
  void CheckAchievement(AchievementCondition condition, std::int64_t earned, bool incremental, bool save,
                        const std::string& target = "", GameRules rule = GameRules::none,
                        GameMode mode = GameMode::none, int targetlevel = 0);
  void CheckAchievement(const std::shared_ptr<Achievement>& achievement, std::int64_t earned,
                        bool incremental);
  // Logs the names of the completed ones.
  void sror() const;

  std::vector<std::shared_ptr<Achievement>> achivments;  // In catalogue order.

 protected:
  void OnCreate() override { instance = this; }

 private:
  std::weak_ptr<Profile> builtFor_;
};

}  // namespace lumen
