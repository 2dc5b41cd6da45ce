#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The club page.
class UIClub : public Component {
 public:
  void Close();
};

}  // namespace lumen
