#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;

// The scratch card's page.
class UIScratch : public Component {
 public:
  void ShowWin(const std::string& winCount);
  void ShowTryAgain();

  Ref<Label> scratchCountLbl;
};

}  // namespace lumen
