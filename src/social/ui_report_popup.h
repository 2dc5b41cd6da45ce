#pragma once

#include "platform/scene/component.h"

namespace lumen {

// Asks before a player is reported.
class UIReportPopup : public Component {
 public:
  void Close();
};

}  // namespace lumen
