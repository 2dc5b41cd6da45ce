#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"
#include "platform/render/debug_gui.h"
#include "platform/scene/component.h"

namespace lumen {

// A window that shows the log on the device. Creating one switches the log on.
class Console : public Component {
 public:
  // One recorded line.
  struct Log {
    std::string message;
    std::string stackTrace;
    LogLevel type = LogLevel::info;
  };

  struct TextStyle {
    float fontSize = 20;
  };

  // A button with a background is drawn as that picture, at the picture's size.
  struct ButtonStyle {
    std::shared_ptr<Texture> background;
  };

  // Opens or closes the window, and with it the objects of `activateList`.
  void ShowConsole();
  // Any thread may call it.
  void HandleLog(const std::string& message, const std::string& stackTrace, LogLevel type);

  std::string consoleName = "Console";
  Key toggleKey = Key::a;
  bool dontDestroy = false;
  bool logAll = false;  // Also record the kind `dontLog`.
  bool logStack = false;
  LogLevel dontLog = LogLevel::error;
  std::size_t logLimit = 1000;  // Beyond this many lines the list starts anew.
  bool showConsole = true;
  bool debugOnScreen = false;  // Draw the failures over the game while the window is closed.
  bool collapse = false;       // Hide a line that repeats the one before it.
  std::vector<Ref<SceneObject>> activateList;
  DebugGui::Scroll scrollPosition;

  TextStyle style, errorStyle;
  ButtonStyle closeBtnStyle, clearBtnStyle;
  // Fractions of the screen. The button that opens the window takes its width from the screen's height, and
  // its height from the screen's width.
  float consoleKeyposX = 0, consoleKeyposY = 0;
  float consoleKeyHeight = 0.146f, consoleKeyWith = 0.076f;
  float windowPosX = 0, windowPosY = 0;
  float windowWith = 1, windowHeight = 1;
  float scrollWith = 0.05f, scrollHeight = 0.8f;
  // Fractions of the window.
  float closeBtnWith = 1, closeBtnHeight = 0.2f;
  float clearBtnWith = 0.8f, clearBtnHeight = 0.2f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDebugGui() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  std::vector<Log> Snapshot();
  void Clear();
  std::string TextOf(const Log& line) const;

  void DrawWindow();
  void DrawLines();
  void FollowNewLines();
  void DrawOpeningButton();
  void DrawFailures();

  std::optional<int> subscription_;
  Rect windowRect;

  std::mutex mutex_;  // Guards the two below.
  std::vector<Log> logs;
  bool isDirty = false;  // Lines have arrived since the last jump to the end.
};

}  // namespace lumen
