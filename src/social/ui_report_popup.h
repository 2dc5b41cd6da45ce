#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumen {

// Asks before a club or a player is reported. The player never learns what came of it.
class UIReportPopup : public Component {
 public:
  void Show(const std::string& reportedId, const std::string& why);
  void Confirm();
  void Close();

  std::string id;
  std::string reason = "report club";
};

}  // namespace lumen
