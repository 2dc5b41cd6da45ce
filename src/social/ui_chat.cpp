/*
 * Shows a phrase in a balloon, or sends it when its row in the list is tapped. The phrase is kept
 * only in the label, so a tapped row reads it back from there.
 */
#include "social/ui_chat.h"

#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "social/social_manager.h"
#include "table/player_controller.h"
#include "ui/text/label_shapers.h"
#include "ui/ui_manager.h"

namespace lumen {

UIChat& UIChat::Init(const std::string& msg, const Ref<PlayTween>& tween) {
  if (fadeout) fadeout->duration = defaultFadeoutTime;
  msgLbl->SetText(msg);
  if (tween) rootTween = tween;
  return *this;
}

void UIChat::ShowChat() {
  if (!rootTween) return;
  rootTween->Restart();
  rootTween->PlayForward();
}

void UIChat::ShowChat(const std::string& chat) {
  msgLbl->SetText(chat);
  ShowChat();
}

void UIChat::ShowChat(float time) {
  ShowChat();
  // Cancels the hiding that an earlier call has planned. Otherwise a text shown for 3 seconds and
  // replaced after 2 would take the new one away 1 second later.
  show.Stop();
  show = MonoExtentions::Wait(this, time, [this] { HideChat(); });
}

void UIChat::HideChat() { rootTween->PlayReverse(); }

void UIChat::ShowInGameChat() {
  // The label may hold text shaped for display, so the plain phrase is recovered before it is
  // shown again and sent.
  const std::string phrase = ScrLableFaConvertor_onChange::UnshapedText(*msgLbl);
  UIManager::instance->ShowChat(true, phrase);
  SocialManager::instance->ShowChat(phrase);
  GameManager::instance->controller->allowCueRotate = true;
  rootTween->PlayReverse();
}

void UIChat::ResetColor() { UIManager::instance->ResetChatListColor(); }

}  // namespace lumen
