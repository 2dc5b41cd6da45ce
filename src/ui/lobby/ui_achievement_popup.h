#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumen {

// The toast that tells of progress on an achievement.
class UIAchievementPopup : public Component {
 public:
  void ShowComplete(const std::string& icon, const std::string& name, const std::string& title);
  void ShowProgress(const std::string& icon, const std::string& name, const std::string& title,
                    float lastValue, float value, float max);
};

}  // namespace lumen
