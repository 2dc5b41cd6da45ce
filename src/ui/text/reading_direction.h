#pragma once

#include "platform/scene/component.h"
#include "session/option.h"

namespace lumen {

// Lays the row of choices on its object out from the right while the game speaks Persian, so that the first
// choice is the one read first, and from the left again in English.
class ReadingDirection : public Component {
 protected:
  void OnCreate() override;

 private:
  void OnLocalize(Languege lan);
};

}  // namespace lumen
