#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lumen {

struct Reward;

// Lists the rewards collected from the backend.
class UIRewardPopup : public Component {
 public:
  void Show(const std::vector<Reward>& rewards);
  void Close();
};

}  // namespace lumen
