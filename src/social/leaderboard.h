#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// Fetches the boards of players and clubs.
class Leaderboard : public Component {
 public:
  static inline Ref<Leaderboard> instance;

  void GetLeaderboard(const std::string& name, const std::string& type);
  void GetWeeklyBoard();
};

}  // namespace lumen
