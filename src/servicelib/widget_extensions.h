#pragma once

#include "platform/core/ref.h"

namespace lumen {

class Button;

namespace Velora::WidgetExtensions {

// Switches a button's input and its look together, at once. Its object stays active.
void SetActive(const Ref<Button>& button, bool flag);

}  // namespace Velora::WidgetExtensions

namespace WidgetExtensions = Velora::WidgetExtensions;

}  // namespace lumen
