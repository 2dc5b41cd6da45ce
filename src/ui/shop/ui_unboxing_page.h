#pragma once

#include <functional>
#include <memory>

#include "platform/scene/component.h"

namespace lumen {

struct ItemBox;

// Reveals the items of an opened box.
class UIUnboxingPage : public Component {
 public:
  void Initial(const std::shared_ptr<ItemBox>& box, std::function<void()> onDone);
  void Close();
};

}  // namespace lumen
