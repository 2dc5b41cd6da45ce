#pragma once

#include "platform/render/debug_gui.h"
#include "platform/scene/component.h"

namespace lumen {

class GameManager;
class Label;

// A developer's window with the room client's figures, the match's state and the table's handshake flags.
class GameManagerConsole : public Component {
 public:
  void ShowConsole() { showConsole = !showConsole; }

  Ref<GameManager> gm;
  Ref<Label> pingLbl;
  bool showConsole = false;
  bool showKeys = false;  // The button that opens the window is on show.

  // Shares of the screen's width and height.
  float windowPosX = 0, windowPosY = 0;
  float windowWith = 1, windowHeight = 1;
  float consoleKeyposX = 0, consoleKeyposY = 0;
  // The opening button is the first of these wide, and the second high.
  float consoleKeyHeight = 0.146f, consoleKeyWith = 0.076f;
  float closeBtnWith = 1, closeBtnHeight = 0.2f;
  float with = 0.05f, height = 1;  // Of the scroll bar.

 protected:
  void OnDebugGui() override;

 private:
  void DrawOpeningButton();
  void DrawWindow();
  void DrawMatch() const;
  void DrawTable() const;

  DebugGui::Scroll scrollPosition;
};

}  // namespace lumen
