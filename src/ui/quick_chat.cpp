// The list of phrases and the balloons of the match page, and the shop's list of chat packs.

#include <algorithm>

#include "config/config.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "social/social_manager.h"
#include "social/ui_chat.h"
#include "social/ui_chat_pack.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

std::vector<Chat> OwnedPacksFirst() {
  const std::vector<Chat>& owned = GameManager::instance->profile->data.chats;
  std::vector<Chat> packs = owned;
  for (const Chat& pack : GameManager::Config().chatPacks) {
    if (std::ranges::count(owned, pack) == 0) packs.push_back(pack);
  }
  return packs;
}

}  // namespace

// Every page switch closes the list and the rematch balloons. The parts that build them later close them
// once built too.
void UIManager::ShowChatList(bool show) {
  if (show || chatRootTween.Built()) {
    chatRootTween->direction = PlayTween::Direction::forward;
    chatRootTween->Play(show);
  }
  // A list that closes by itself, at a change of turn, must not leave its blocker over the table.
  if (!show) Deactivate(chatbgCollider);
  Tell(player1RequestchatBaloon.Built(), &UIChat::HideChat);
  Tell(player2RespondchatBaloon.Built(), &UIChat::HideChat);
}

void UIManager::ToggleChatList() {
  if (GameManager::instance->IsPracticeMode()) return;
  chatRootTween->direction = PlayTween::Direction::toggle;
  chatRootTween->Play();
  Activate(chatbgCollider, chatRootTween->IsForward());
}

void UIManager::InitChatList() {
  if (!chatListGrid) return;
  for (const std::string& phrase : SocialManager::instance->chats) {
    if (std::ranges::count(inGameChatList, phrase) > 0) continue;
    inGameChatListUi.emplace_back(
        Instantiate(chatInGamePrefab, chatListGrid->object()).Init(phrase, chatRootTween));
    inGameChatList.push_back(phrase);
  }
  chatListGrid->Reposition();
  ingameChatListScrollView->ResetPosition();
}

void UIManager::ShowChat(bool isMine, const std::string& msg) {
  UIChat& balloon = isMine ? *chatPopupPlayer : *chatPopupOpponent;
  balloon.Init(msg, balloon.object().Get<PlayTween>()).ShowChat();
  if (isMine) Deactivate(chatbgCollider);
}

void UIManager::ResetChatListColor() {
  for (const Ref<UIChat>& row : inGameChatListUi) row->msgLbl->color = Color::kWhite;
}

void UIManager::InitialChatPackages() {
  chats = OwnedPacksFirst();
  for (const Ref<UIChatPack>& card : generatedChatPack) Deactivate(card);
  for (std::size_t index = 0; index < chats.size(); ++index) {
    if (index == generatedChatPack.size())
      generatedChatPack.emplace_back(Instantiate(chatPackPefab, ChatPackGrid->object()));
    generatedChatPack[index]->Init(chats[index]);
  }
  ChatPackGrid->Reposition();
  ChatPackScroll->ResetPosition();
}

void UIManager::OpenShopChatPage() {
  MonoExtentions::Until(
      this, [this] { return state == UIState::mainmenu; }, [this] { GoTo(Shortcut::social); });
}

}  // namespace lumen
