#pragma once

#include "platform/scene/component.h"

namespace lumen {

class UIBoxesItem;

// Sells packs of one box.
class UIBuyBoxOfferPopup : public Component {
 public:
  void Open(const std::string& name, const std::string& icon, const Ref<UIBoxesItem>& boxItem);
  void Close();
};

}  // namespace lumen
