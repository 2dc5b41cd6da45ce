/*
 * Fills one modal popup from a set of options, tweens it in and out, and runs the callbacks of its
 * buttons. `Init` must come before `Show`, which starts the timed routine; a pressed button runs
 * its action and then `Close`. The action and `onClose` may themselves call `Init`, so both run
 * through `RunKeepsMessage`, which compares `fills_` before and after to learn whether the popup
 * now holds a new message.
 */
#include "ui/ui_popup.h"

#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "session/game_manager.h"

namespace lumen {

UIPopup& UIPopup::Init(const PopupOptions& options, bool topLayer) {
  ++fills_;
  object().SetActive(true);
  bgCollider->SetActive(true);
  isClosing = false;

  const bool isFarsi = GameManager::instance->IsFarsi();
  titleLbl->object().SetActive(!options.title.empty() && !isFarsi);
  titleLblFa->object().SetActive(!options.title.empty() && isFarsi);
  titleLbl->SetText(options.title);
  titleLblFa->SetText(options.title);
  msgLbl->object().SetActive(!isFarsi);
  msgLblFa->object().SetActive(isFarsi);
  SetMessage(options.msg);

  onClose = options.onClose;
  SetButton(*closeBtn, options.closeBtn.value_or(true), options.closeTitle, nullptr);
  SetButton(*acceptBtn, options.acceptBtn, options.acceptTitle, options.onAccept);
  SetButton(*cancelBtn, options.cancelBtn, options.cancelTitle, options.onCancel);
  SetButton(*okBtn, options.okBtn, options.okTitle, options.onOk);

  autoClose = options.autoClose;
  duration = options.duration;
  closeable = options.closeable;
  panel->sortingOrder = topLayer ? topSortOrder : 0;
  panel->depth = topLayer ? topDepth : defaultDepth;
  grid->Reposition();
  return *this;
}

void UIPopup::SetMessage(const std::string& msg) {
  msgLbl->SetText(msg);
  msgLblFa->SetText(msg);
}

void UIPopup::SetButton(Button& button, bool shown, const std::string& caption,
                        std::function<void()> action) {
  button.object().SetActive(shown);
  button.SetCaption(caption);
  button.onClick.Set([this, action = std::move(action)] {
    if (RunKeepsMessage(action)) Close();
  });
}

// `action` is taken by value because an `Init` inside it replaces the handler or the `onClose`
// that it came from; the copy lives until the call returns. An empty action counts as keeping the
// message.
bool UIPopup::RunKeepsMessage(std::function<void()> action) {
  const int fill = fills_;
  if (action) action();
  return fill == fills_;
}

void UIPopup::Show() {
  // Ends a `CloseRoutine` still waiting from the previous message, which would otherwise destroy a
  // disposable popup that was just shown again.
  StopAllRoutines();
  Start(ShowRoutine());
}

Routine UIPopup::ShowRoutine() {
  tween->PlayForward();
  co_await WaitRealSeconds(duration);
  if (autoClose) Close();
}

void UIPopup::Close() {
  if (!closeable || isClosing || !object().IsActiveInHierarchy()) return;
  // Set before `onClose` runs, so that a `Close` from inside that callback returns at once instead
  // of running it again. It stays true until the next `Init`.
  isClosing = true;
  if (RunKeepsMessage(onClose)) Start(CloseRoutine());
}

Routine UIPopup::CloseRoutine() {
  tween->PlayReverse();
  bgCollider->SetActive(false);
  co_await WaitRealSeconds(kCloseSeconds);
  if (disposable) object().Destroy();
}

}  // namespace lumen
