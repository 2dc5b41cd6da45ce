#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumen {

class Label;
class PlayTween;
class UIPopup;

// Also `UIPopup::CustomType`.
enum class PopupCustomType { none, normal, ad };

// What a message popup shows and does. The texts are already in the player's language. Write it with
// designated initialisers: `{.title = "Hall", .msg = text, .okBtn = true}`.
struct PopupOptions {
  std::string title{};
  std::string msg{};
  bool okBtn = false;
  bool acceptBtn = false;
  bool cancelBtn = false;
  std::function<void()> onOk{};
  std::function<void()> onAccept{};
  std::function<void()> onCancel{};
  std::function<void()> onClose{};  // Runs after the pressed button's own callback.
  std::string okTitle = "Ok";
  std::string acceptTitle = "Accept";
  std::string cancelTitle = "Cancel";
  std::string closeTitle = "Close";
  std::optional<bool> closeBtn{};  // Unless given, only a custom popup has the close button.
  bool closeable = true;
  bool autoClose = false;
  float duration = 0;
  bool disposable = false;
  // Above every other popup, such as the one whose button it answers.
  bool onTop = false;
};

// Shows every message for the player: modal popups and the notices of a match, each kind from its own queue.
// It is reached as `UIManager::instance->popup`. All waits are in real time.
class UIPopupManager : public Component {
 public:
  enum class Type { ingameNotice, popup };

  // A queued message.
  struct Popup {
    Ref<UIPopup> ui{};
    Type type = Type::ingameNotice;
    std::string msg{};
    float duration = 0;
    bool isPlaying = false;
    bool autoClose = false;
  };

  // The duration of a notice that stays until it is replaced or closed.
  static constexpr float kStay = -1;

  // With `instantiate` a new copy opens above the others. Without, the message is queued on the one shared
  // popup, whose title, buttons and callbacks it replaces at once.
  void ShowPopup(bool instantiate, PopupOptions options);
  // Shows the scene's popup of that type, if there is one, past the queue.
  void ShowPopup(PopupCustomType customType, PopupOptions options);
  // A queued message whose only button is "Cancel".
  void ShowNotice(const std::string& title, const std::string& msg, std::function<void()> onCancel = {});
  // These two go past the queue and above everything else. The forced one cannot be closed.
  void ShowUpdateForcePopup(const std::string& msg, std::function<void()> onOk,
                            const std::string& okTitle = "Ok");
  void ShowUpdatePopup(const std::string& msg, std::function<void()> onOk, std::function<void()> onCancel,
                       const std::string& okTitle = "Ok", const std::string& cancelTitle = "Cancel");
  void CloseNotice();
  // Plays the tween back and drops the head of the main queue.
  void Close(const Ref<PlayTween>& tween);
  // Empties both queues. Stacked copies and the forced popup stay.
  void CloseAllPopups();

  // Says that a link did not open, with its address, so that the player can open it elsewhere.
  void ShowUnopenedLink(const std::string& url);
  // What a price in real money answers: this version sells nothing for money.
  void ShowNoPurchases();

  void ShowIngameNotice(const std::string& msg, float duraiton);
  // Hides the notice on screen; the queue goes on.
  void CloseIngameNotice();
  // Drops all notices at once. Every page switch does this.
  void RemoveInGamePopups();

  std::vector<Ref<UIPopup>> CustomPopups;
  Ref<UIPopup> mainPopup;
  Template<UIPopup> mainPopupPrefab;
  Ref<Label> ingameNoticeLbl;
  Ref<PlayTween> inGameNoticeTween;

  std::deque<Popup> stackMain;
  std::deque<Popup> stack;  // The notices.
  std::vector<Ref<UIPopup>> stackInstantiated;

 protected:
  void OnCreate() override;

 private:
  Routine PlayMessages();
  Routine PlayNotices();

  RoutineHandle c;
  RoutineHandle c_main;
};

}  // namespace lumen
