#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "ui/ui_popup_manager.h"

namespace lumen {

class Button;
class Grid;
class Label;
class Panel;
class PlayTween;

// A modal message with a title and up to four buttons. `UIPopupManager` fills and shows it.
class UIPopup : public Component {
 public:
  using CustomType = PopupCustomType;

  // The time that its tween needs to hide it.
  static constexpr float kCloseSeconds = 0.2f;

  // Fills and activates the popup; its tween is not played. `options.disposable` is not looked at: whether a
  // popup can be thrown away is up to the scene.
  UIPopup& Init(const PopupOptions& options, bool topLayer = false);
  void Show();
  // Does nothing unless it is `closeable`, or when it is already closing.
  void Close();
  void SetMessage(const std::string& msg);

  CustomType customType = CustomType::none;
  bool disposable = false;  // Destroyed once it has closed.
  Ref<Panel> panel;
  Ref<PlayTween> tween;
  Ref<Label> titleLbl, titleLblFa, msgLbl, msgLblFa;
  Ref<Button> closeBtn, acceptBtn, cancelBtn, okBtn;
  Ref<SceneObject> bgCollider;
  Ref<Grid> grid;

  bool autoClose = false;
  bool closeable = true;
  float duration = 0;
  int topSortOrder = 10;
  int topDepth = 250;
  int defaultDepth = 101;
  bool isClosing = false;

 private:
  void SetButton(Button& button, bool shown, const std::string& caption, std::function<void()> action);
  // False when the action has put another message on this popup, which must then stay open.
  bool RunKeepsMessage(std::function<void()> action);
  Routine ShowRoutine();
  Routine CloseRoutine();

  std::function<void()> onClose;
  int fills_ = 0;
};

}  // namespace lumen
