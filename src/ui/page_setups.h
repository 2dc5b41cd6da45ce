#pragma once

#include "ui/ui_state.h"

namespace lumen {

class UIManager;

// The part of a page switch that is the page's own: its header, footer and back button, and its content.
// `ui.state` is still the page that is being left.
void SetUpPage(UIManager& ui, UIState page);

// Slides the main menu's box slots in or out.
void ShowBoxSlots(UIManager& ui, bool shown);

}  // namespace lumen
