#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The current offers.
class UIOfferPopup : public Component {
 public:
  void Close();

  bool haveOffer = false;
};

}  // namespace lumen
