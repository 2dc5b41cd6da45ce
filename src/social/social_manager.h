#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

struct Chat;

// The player's quick-chat phrases, and the link to the game's channel.
class SocialManager : public Component {
 public:
  static inline Ref<SocialManager> instance;

  void Initial();
  void AddChatPack(const Chat& c);
  void OpenSocialChannel();

  std::vector<std::string> chats;
};

}  // namespace lumen
