#pragma once

#include <algorithm>
#include <memory>
#include <string_view>

#include "profile/data.h"

namespace lumen {

// The player's cue of exactly that name, open or not; null without one.
inline std::shared_ptr<CueParameters> FindOwnedCue(const Data& data, std::string_view name) {
  const auto found = std::ranges::find_if(data.cues, [name](const auto& cue) { return cue->name == name; });
  return found == data.cues.end() ? nullptr : *found;
}

}  // namespace lumen
