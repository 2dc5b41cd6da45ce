/*
 * Shows a rank's number and picks the badge's background picture from the rank data in the game's
 * config.
 */
#include "ui/widgets/rank_badge.h"

#include <stdexcept>

#include "config/config.h"
#include "platform/core/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"

namespace lumen {

void ShowRank(int rank, Sprite& badge, Label& number) {
  // Widened before the addition, so even the largest int does not overflow; rank 0 reads "1".
  number.SetText(std::to_string(std::int64_t{rank} + 1));
  try {
    badge.SetSpriteName(GameManager::Config().GetRankData(rank).bgIcon);
  } catch (const std::out_of_range&) {
    Log::Info("UpdateUI: No Icon found for rank");
  }
}

}  // namespace lumen
