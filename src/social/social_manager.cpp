/*
 * Collects the phrases of the owned chat packs, carries a phrase to the opponent's phone, sends
 * match invitations and opens the game's channel. A phrase leaves through ShowChat, crosses the
 * room's view as a remote call and arrives in ShowChatOpponent, which shortens and shows it.
 * OnCreate makes that view, so it must run before a phrase can be sent or received.
 */
#include "social/social_manager.h"

#include "match/room.h"
#include "match/view_ids.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/rooms/view.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

const FieldTable<Friend>& Friend::Fields() {
  static const FieldTable<Friend> fields{{"id", &Friend::id}, {"name", &Friend::name}};
  return fields;
}

Friend Friend::FromJson(std::string_view json) { return ParseRecord<Friend>(json); }

Json Friend::ToJson() const { return WriteJson(*this); }

void SocialManager::OnCreate() {
  instance = this;
  view_ = rooms::View::Add(*this, kSocialView);
  // The name must match the one that ShowChat calls. The last argument admits a call only when its
  // sender is the opponent.
  view_->Register("ShowChatOpponent", this, &SocialManager::ShowChatOpponent,
                  [](const rooms::Player& sender) { return GameManager::instance->IsOpponent(sender); });
}

// Appends without clearing, so a second call would list the same phrases again.
void SocialManager::Initial() {
  for (const Chat& pack : SignedInProfile().data.chats) {
    if (pack.isOwned) AddChatPack(pack);
  }
}

void SocialManager::AddChatPack(const Chat& c) { chats.insert(chats.end(), c.chats.begin(), c.chats.end()); }

void SocialManager::ShowChat(const std::string& msg) {
  const GameManager& game = *GameManager::instance;
  if (!game.room || !game.room->Match) return;
  if (const auto opponent = game.Opponent()) view_->Call("ShowChatOpponent", opponent->roomPlayer, msg);
}

// Runs on the receiver's phone, so it is the receiver's own option that mutes the chat, whatever
// the sender has set.
void SocialManager::ShowChatOpponent(const std::string& msg) {
  if (GameManager::instance->options.disableIngameChats) return;
  UIManager::instance->ShowChat(false, OneLine(msg, peer_limits::kLongestChat));
}

void SocialManager::Challenge(const std::string& mode, const std::string& room,
                              const std::string& opponent_id) {
  const Profile& me = SignedInProfile();
  const Json data{{"type", "match"}, {"id", me.client_id}, {"mode", mode}, {"room", room}};
  Services::social().Notification_To(opponent_id, me.name.value_or("") + " Challenging You!",
                                     "Are you ready?", IndentedJson(data));
}

void SocialManager::OpenSocialChannel() {
  // Outside the editor, the connection is dropped first if the game is still starting up.
  if (!Application::IsEditor() && UIManager::instance->state == UIState::startup)
    GameManager::instance->Disconnect();
  const Market market = Services::setting().market;
  const bool isInternational = market == Market::google || market == Market::appStore;
  Application::OpenUrl(isInternational ? socialChannelLinkEn : socialChannelLink);
}

void Social::OpenSocialChannel() { Application::OpenUrl(socialChannelLink); }

}  // namespace lumen
