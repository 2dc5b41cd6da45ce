#pragma once

#include "platform/scene/component.h"

namespace lumen {

struct Chat;

// One pack's card in the chat shop.
class UIChatPack : public Component {
 public:
  // Keeps a copy of the pack, and shows the card.
  void Init(const Chat& pack);
};

}  // namespace lumen
