#pragma once

#include <memory>
#include "platform/scene/component.h"

namespace lumen {

struct Avatar;

// One avatar of the shop's list.
class UIAvatarPrefab : public Component {
 public:
  void Init(const std::shared_ptr<Avatar>& avatar);
};

}  // namespace lumen
