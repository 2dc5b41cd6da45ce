#include "services/gui_notification.h"

#include "platform/render/debug_gui.h"
#include "services/services.h"

namespace lumen {

void GUINotification::OnDebugGui() {
  constexpr float kFontSize = 20;
  const ServicesSetting::ServerType server = Services::setting().serverUse;
  const bool isOnline = server == ServicesSetting::ServerType::online;
  DebugGui::LabelAt({0, 0}, EnumName(server), isOnline ? Color::kGreen : Color::kRed, kFontSize);
}

}  // namespace lumen
