#include "social/ui_chat.h"

#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "servicelib/mono_extentions.h"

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
  show.Stop();
  show = MonoExtentions::Wait(this, time, [this] { HideChat(); });
}

void UIChat::HideChat() { rootTween->PlayReverse(); }

}  // namespace lumen
