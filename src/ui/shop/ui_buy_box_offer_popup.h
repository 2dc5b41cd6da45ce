#pragma once

#include "platform/scene/component.h"

namespace lumen {

// Sells packs of one box.
class UIBuyBoxOfferPopup : public Component {
 public:
  void Close();
};

}  // namespace lumen
