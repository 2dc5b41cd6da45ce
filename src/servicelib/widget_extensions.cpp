#include "servicelib/widget_extensions.h"

#include "platform/widgets/button.h"

namespace lumen::Velora::WidgetExtensions {

void SetActive(const Ref<Button>& button, bool flag) { button->SetInteractable(flag); }

}  // namespace lumen::Velora::WidgetExtensions
