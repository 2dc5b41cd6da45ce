#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The leaderboard page.
class UILeaderboard : public Component {
 public:
  void Close();
  void ForceClose();
};

}  // namespace lumen
