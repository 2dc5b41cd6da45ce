#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The page that lists the achievements.
class UIAchievements : public Component {
 public:
  void Show();
  void Close();
};

}  // namespace lumen
