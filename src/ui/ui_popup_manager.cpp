/*
 * Puts messages on screen from two queues, `stackMain` for the shared popup and `stack` for match
 * notices, and opens stacked copies, custom popups and update prompts without queueing. Adding to
 * a queue starts its routine unless that is already running; the routine shows the head, waits,
 * and takes it off. Other methods can change the queues during those waits, so whatever clears
 * `stack` must stop the routines first.
 */
#include "ui/ui_popup_manager.h"

#include <algorithm>

#include "platform/host/application.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "ui/text/localizer.h"
#include "ui/ui_popup.h"

namespace lumen {

namespace {

bool IsPersian() { return Localizer::Instance()->languege == Languege::fa; }

}  // namespace

void UIPopupManager::OnCreate() { Application::UrlNotOpened().Add(this, &UIPopupManager::ShowUnopenedLink); }

// These two only inform, so their one button is the cancelling kind, which the back key also presses.
void UIPopupManager::ShowUnopenedLink(const std::string& url) {
  const bool persian = IsPersian();
  const std::string why =
      persian ? "هیچ مرورگری این نشانی را باز نکرد:" : "No browser could open this address:";
  // The address stands on a line of its own, so that shaping leaves it as it is.
  ShowPopup(true, {.title = persian ? "پیوند باز نشد" : "The link did not open",
                   .msg = why + "\n" + url,
                   .cancelBtn = true,
                   .cancelTitle = persian ? "باشه" : "Ok",
                   .onTop = true});
}

void UIPopupManager::ShowNoPurchases() {
  const bool persian = IsPersian();
  ShowPopup(true,
            {.title = persian ? "خرید با پول" : "Buying with money",
             .msg = persian ? "این نسخه از بازی چیزی را با پول نمی‌فروشد."
                            : "This version of the game sells nothing for money.",
             .cancelBtn = true,
             .cancelTitle = persian ? "باشه" : "Ok",
             .onTop = true});
}

void UIPopupManager::ShowPopup(bool instantiate, PopupOptions options) {
  // Settles the unset case before `Init`, which would take it as a yes. The overload for custom
  // popups leaves it unset and so gets the button.
  options.closeBtn = options.closeBtn.value_or(false);
  if (!instantiate) {
    stackMain.push_back({.ui = mainPopup,
                         .type = Type::popup,
                         .msg = options.msg,
                         .duration = options.duration,
                         .autoClose = options.autoClose});
    mainPopup->Init(options);
    if (!c_main.IsRunning()) c_main = Start(PlayMessages());
    return;
  }

  UIPopup& copy = Instantiate(mainPopupPrefab, object());
  // Read before `Init`, which overwrites the panel's depth. The copy is counted before its own
  // depth is set, so with a template depth of 300 the first open copy gets 301 and a second one
  // 302.
  const int templateDepth = copy.panel->depth;
  stackInstantiated.emplace_back(copy);
  // The list only counts the open copies, so it does not matter which one leaves it.
  options.onClose = [this, onClose = std::move(options.onClose)] {
    // The caller's callback runs while this copy still counts as open, so a popup opened from it
    // gets a greater depth than this one. The `isClosing` check in `UIPopup::Close` keeps it to
    // one pop for each closing.
    if (onClose) onClose();
    stackInstantiated.pop_back();
  };
  copy.Init(options, options.onTop).panel->depth = templateDepth + static_cast<int>(stackInstantiated.size());
  copy.Show();
}

void UIPopupManager::ShowPopup(PopupCustomType customType, PopupOptions options) {
  // If several popups share the type, the first in `CustomPopups` is taken.
  const auto popup = std::ranges::find_if(
      CustomPopups, [customType](const Ref<UIPopup>& custom) { return custom->customType == customType; });
  if (popup == CustomPopups.end()) return;
  options.duration = 0;
  (*popup)->Init(options).Show();
}

void UIPopupManager::ShowNotice(const std::string& title, const std::string& msg,
                                std::function<void()> onCancel) {
  ShowPopup(false, {.title = title, .msg = msg, .cancelBtn = true, .onCancel = std::move(onCancel)});
}

void UIPopupManager::ShowUpdateForcePopup(const std::string& msg, std::function<void()> onOk,
                                          const std::string& okTitle) {
  // These options go straight to `Init`, where an unset `closeBtn` means shown, hence the explicit
  // false. Since `closeable` is false, pressing the button runs `onOk`, but the `Close` that
  // follows returns at once and the popup stays up.
  const PopupOptions options{.msg = msg,
                             .okBtn = true,
                             .onOk = std::move(onOk),
                             .okTitle = okTitle,
                             .closeBtn = false,
                             .closeable = false};
  mainPopup->Init(options, /*topLayer=*/true).Show();
}

void UIPopupManager::ShowUpdatePopup(const std::string& msg, std::function<void()> onOk,
                                     std::function<void()> onCancel, const std::string& okTitle,
                                     const std::string& cancelTitle) {
  const PopupOptions options{.msg = msg,
                             .acceptBtn = true,
                             .cancelBtn = true,
                             .onAccept = std::move(onOk),
                             .onCancel = std::move(onCancel),
                             .acceptTitle = okTitle,
                             .cancelTitle = cancelTitle,
                             .closeBtn = false};
  mainPopup->Init(options, /*topLayer=*/true).Show();
}

// Leaves `stackMain` alone; `PlayMessages` takes the entry off when its wait is over.
void UIPopupManager::CloseNotice() { mainPopup->Close(); }

void UIPopupManager::Close(const Ref<PlayTween>& tween) {
  tween->PlayReverse();
  // The queue can be empty while a message is still on screen: one with a duration of 0 and no
  // `autoClose` is taken off almost at once, but not hidden.
  if (!stackMain.empty()) stackMain.pop_front();
}

void UIPopupManager::CloseAllPopups() {
  // Must come before the clearing: `PlayNotices` pops its head after a wait without looking, and
  // popping an empty deque is undefined behaviour.
  StopAllRoutines();
  stackMain.clear();
  stack.clear();
  inGameNoticeTween->PlayReverse();
  // Comes last because `onClose` may queue a new message, which the clearing above would otherwise
  // drop.
  mainPopup->Close();
}

Routine UIPopupManager::PlayMessages() {
  while (!stackMain.empty()) {
    // The mark tells the message being played from those still waiting. If `Close` drops A during
    // a wait, B moves to the front unmarked, so the check at the end leaves it there to be played
    // next.
    stackMain.front().isPlaying = true;
    // A copy, since `Close` can remove the front entry during the waits and a reference to it
    // would then dangle.
    const Popup head = stackMain.front();
    head.ui->SetMessage(head.msg);
    head.ui->tween->PlayForward();
    co_await WaitRealSeconds(head.duration);
    if (head.autoClose) {
      head.ui->tween->PlayReverse();
      co_await WaitRealSeconds(UIPopup::kCloseSeconds);
    }
    // `Close` may have taken this entry off already.
    if (!stackMain.empty() && stackMain.front().isPlaying) stackMain.pop_front();
  }
}

void UIPopupManager::ShowIngameNotice(const std::string& msg, float duraiton) {
  stack.push_back({.type = Type::ingameNotice, .msg = msg, .duration = duraiton});
  // One routine serves the whole queue. A notice sent while one of 2 seconds is starting appears
  // after about 2.2 seconds, once the first has been tweened away.
  if (!c.IsRunning()) c = Start(PlayNotices());
}

void UIPopupManager::CloseIngameNotice() { inGameNoticeTween->PlayReverse(); }

void UIPopupManager::RemoveInGamePopups() {
  StopAllRoutines();
  inGameNoticeTween->Restart();
  stack.clear();
  // `StopAllRoutines` has ended `PlayMessages` as well, but its messages stay queued. None of them
  // is being played now, and the next queued `ShowPopup` starts again from the head.
  for (Popup& message : stackMain) message.isPlaying = false;
}

Routine UIPopupManager::PlayNotices() {
  while (!stack.empty()) {
    stack.front().isPlaying = true;
    const float duration = stack.front().duration;
    ingameNoticeLbl->SetText(stack.front().msg);
    inGameNoticeTween->PlayForward();
    co_await WaitRealSeconds(duration);
    // A `kStay` notice leaves the queue without being tweened back, so it remains on screen until
    // the next notice replaces its text or another method plays the tween back.
    if (duration != kStay) {
      inGameNoticeTween->PlayReverse();
      co_await WaitRealSeconds(UIPopup::kCloseSeconds);
    }
    stack.pop_front();
  }
}

}  // namespace lumen
