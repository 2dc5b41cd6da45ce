#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The club page.
class UIClub : public Component {
 public:
  // Applies the rank lock. `isNew` says that a rank-up has just opened the clubs.
  void CheckUnlockClub(bool isNew);
  void Close();
};

}  // namespace lumen
