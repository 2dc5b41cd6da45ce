#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The notice that covers the screen while a search waits for the room service to connect.
class UIConnectingPopup : public Component {
 public:
  void Show();
  void Close();
  // The cancel button: gives up the search and the connection.
  void CancelConnection();

  Ref<SceneObject> noticeEn, noticeFa;
};

}  // namespace lumen
