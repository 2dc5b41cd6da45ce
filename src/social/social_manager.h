#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

namespace rooms {
class View;
}

struct Chat;

// Another player, by id and name.
struct Friend {
  static Friend FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Friend>& Fields();

  std::string id{};
  std::string name{};
};

// The player's quick-chat phrases and their way to the opponent, and the link to the game's channel.
class SocialManager : public Component {
 public:
  static inline Ref<SocialManager> instance;

  // Adds the phrases of the packs that the loaded profile owns.
  void Initial();
  void AddChatPack(const Chat& c);

  // Sends nothing without an opponent in the room.
  void ShowChat(const std::string& msg);
  void ShowChatOpponent(const std::string& msg);

  // Invites a player to a match by a push message; nothing comes back.
  void Challenge(const std::string& mode, const std::string& room, const std::string& opponent_id);
  void OpenSocialChannel();

  std::vector<std::string> chats;  // A phrase may be listed more than once.
  std::vector<Friend> friends;
  std::string socialChannelLink;
  std::string socialChannelLinkEn;  // For the international stores.

 protected:
  void OnCreate() override;

 private:
  Ref<rooms::View> view_;
};

// The social page, with its own link to the game's channel.
class Social : public Component {
 public:
  void OpenSocialChannel();

  std::string socialChannelLink;
};

}  // namespace lumen
