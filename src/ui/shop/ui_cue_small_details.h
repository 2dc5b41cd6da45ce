#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Sprite;

// A cue's picture, name and type on a small card.
class UICueSmallDetails : public Component {
 public:
  void Init(const std::string& sprite, const std::string& name, const std::string& type);

  Ref<Sprite> icon;
  Ref<Label> nameLbl, typeLbl;
};

}  // namespace lumen
