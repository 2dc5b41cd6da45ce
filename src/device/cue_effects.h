#pragma once

#include <string>

#include "platform/core/ref.h"

namespace lumen {

class Particles;

// The particle effect shown on the cue of the same name.
struct CueEffects {
  std::string name;
  Ref<Particles> particle;
};

}  // namespace lumen
