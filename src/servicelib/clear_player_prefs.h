#pragma once

#include "platform/host/preferences.h"
#include "platform/scene/component.h"

namespace lumen {

// A developer's control that wipes the stored settings, plain and encrypted.
class ClearPlayerPrefs : public Component {
 public:
  void clear() { Preferences::Clear(); }
};

}  // namespace lumen
