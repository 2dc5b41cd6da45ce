#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace lumen {

struct ShopItem;

// The prize wheel.
class SpinGame : public Component {
 public:
  enum class Type { regular, golden };

  void Initial();
  void StartForResult(Type type, std::function<void(int)> onSpin,
                      std::function<void(const ShopItem&)> onFound, std::function<void()> onNoSpinLeft);
  int SpinCount() const;

  bool spining = false;
};

}  // namespace lumen
