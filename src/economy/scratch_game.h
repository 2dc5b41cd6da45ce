#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace lumen {

struct ShopItem;

// The scratch card.
class ScratchGame : public Component {
 public:
  void StartForResult(std::function<void(int)> onScratch, std::function<void(const ShopItem&)> onFound,
                      std::function<void()> onNotFound, std::function<void()> onNoScratchLeft);
  void Close();
  int ScratchCount() const;
};

}  // namespace lumen
