#pragma once

#include "economy/trophy.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Sprite;

// One trophy of a profile, with how often it was earned. Its object carries the widget that fades.
class UITrophy : public Component {
 public:
  void Init(const Trophy& shown, bool isActive);

  Trophy trophy;
  Ref<Label> nameLbl, countLbl;
  Ref<Sprite> icon;
  float inActiveAlpha = 0.45f;
};

}  // namespace lumen
