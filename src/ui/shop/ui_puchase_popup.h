#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace lumen {

struct ShopItem;

// Shows one granted item.
class UIPuchasePopup : public Component {
 public:
  void Show(const ShopItem& item, const std::string& title, std::function<void()> onOk);
};

}  // namespace lumen
