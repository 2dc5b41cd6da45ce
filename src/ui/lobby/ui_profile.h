#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace lumen {

struct Profile;

// A player's profile.
class UIProfile : public Component {
 public:
  // Opens in the loading state.
  void Open();
  void Show(const std::shared_ptr<Profile>& p, bool isInGame);
  void Close();
  void CloseCueListPopup();
};

}  // namespace lumen
