#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lumen {

struct Offer;

// The current offers.
class UIOfferPopup : public Component {
 public:
  void Initial(const std::vector<Offer>& offers);
  void Close();

  bool haveOffer = false;
};

}  // namespace lumen
