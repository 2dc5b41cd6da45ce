#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace lumen {

struct CueParameters;

// Offers to recharge the cue during a match.
class UIOutofChargePopup : public Component {
 public:
  void Show(const std::shared_ptr<CueParameters>& cue);
};

}  // namespace lumen
