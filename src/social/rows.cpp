/*
 * Small helpers shared by list rows: short scores, level badges and place icons.
 */
#include "social/rows.h"

#include "config/config.h"
#include "platform/widgets/sprite.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"

namespace lumen {

std::string ShortScore(std::int64_t score) { return Utils::SimpleNumber(Utils::Simplify(score, 3)); }

void ShowLevelBadge(Sprite& badge, int level) {
  badge.SetSpriteName(GameManager::Config().GetNearestRankData(level).bgIcon);
}

// Places count from 0: with three icons, 0 lights the first, while 3 or -1 lights none and returns
// false.
bool ShowPlaceIcon(const std::vector<Ref<SceneObject>>& icons, std::int64_t place) {
  for (std::int64_t i = 0; i < std::ssize(icons); ++i) icons[i]->SetActive(i == place);
  return place >= 0 && place < std::ssize(icons);
}

}  // namespace lumen
