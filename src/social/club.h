#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// The player's club and the backend's actions on clubs.
class Club : public Component {
 public:
  static inline Ref<Club> instance;

  void OpenClub();
};

}  // namespace lumen
