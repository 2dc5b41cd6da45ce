#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/cue_parameters.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Particles;
class SpriteRenderer;

// Dresses the cue on the table with the texture and the effect of the shooter's cue.
class Cue : public Component {
 public:
  using Parameters = CueParameters;
  using Type = CueType;
  using Collection = CueCollection;

  // Where a cue's picture lies in a sheet of several.
  struct CueTexture {
    std::array<float, 4> poses{};
    std::string name;
  };

  void SetVisualData(const std::shared_ptr<Parameters>& cue);

  std::shared_ptr<Texture> defaultTexture;
  std::vector<CueTexture> cues;
  std::shared_ptr<Texture> pack1Texture;
  Ref<SpriteRenderer> meshRenderer;
  Ref<Particles> ParticleEffect;

 private:
  void SetTexture(std::shared_ptr<Texture> texture);
  void ShowBuiltInTexture(Parameters& cue);
  void ShowLinkedTexture(const std::shared_ptr<Parameters>& cue);
  void ShowEffect(const Parameters& cue);

  std::weak_ptr<Parameters> shown_;
};

}  // namespace lumen
