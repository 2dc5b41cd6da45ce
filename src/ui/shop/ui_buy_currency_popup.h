#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumen {

// Sells packs of one currency.
class UIBuyCurrencyPopup : public Component {
 public:
  // `type` is "coin" or "cash".
  void Init(const std::string& type);
  void Close();
};

}  // namespace lumen
