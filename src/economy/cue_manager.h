#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Cue;

// The player's cues.
class CueManager : public Component {
 public:
  static inline Ref<CueManager> instance;

  void LoadDownloadedCues();
  void TrySelectCue(const std::string& name, std::function<void(bool)> onSelect, bool save);

  Ref<Cue> currentCue;  // The cue on the table.
};

}  // namespace lumen
