#pragma once

#include "platform/scene/component.h"

namespace lumen {

struct ChallengeItem;

// The challenge hall.
class UIHall : public Component {
 public:
  void Open();
  void Close();
  void OnRequestReceived(const ChallengeItem& challenge);
};

}  // namespace lumen
