#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// The daily rewards and missions.
class FreeRewards : public Component {
 public:
  static inline Ref<FreeRewards> instance;

  void Initial();
};

}  // namespace lumen
