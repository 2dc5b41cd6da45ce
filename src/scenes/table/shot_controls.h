#pragma once

#include "scenes/theme.h"

namespace lumen {

class Camera;
class HUD;
class PlayerController;
class UIManager;

// Builds the power slider, the aim ruler, the spin button and its pad, the hand beside a cue ball in hand and
// the pocket-call markers. Wires the controller's on-screen fields, the HUD's `ruler` and `rulerDrag`, and
// the shell's `handIcon`, `pocketCalls` and their colours.
//
// They are built in `controls`, the place that `AddShotControlsPlace` made for them in a page as large as the
// screen, with no backdrop that would take the touches meant for the table. The controls keep to its left and
// right edges; the spin button takes 96 x 96 of its top right corner.
Widget& AddShotControlsPlace(theme::Parent page);
void BuildShotControls(Widget& controls, PlayerController& controller, Camera& tableCamera, UIManager& ui,
                       HUD& hud);

}  // namespace lumen
