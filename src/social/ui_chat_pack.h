#pragma once

#include <vector>

#include "session/option.h"
#include "social/chat.h"
#include "social/rows.h"
#include "social/ui_chat.h"

namespace lumen {

// One pack's card in the chat shop.
class UIChatPack : public Component {
 public:
  // Keeps a copy of the pack, and shows the card.
  void Init(const Chat& pack);
  void OnLocalize(Languege lan);
  void Buy();

  Chat chat;
  Ref<Label> titleLbl, priceLbl;
  RowPool<UIChat> list;
  Ref<SceneObject> buyBtn, usingBtn, coinIcon, cashIcon;
  std::vector<Ref<SceneObject>> engLabels, faLabels;

 private:
  void ShowOwnership();
  void OnPaid();
};

}  // namespace lumen
