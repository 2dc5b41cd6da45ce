#pragma once

#include "platform/widgets/hit_area.h"
#include "platform/widgets/tween.h"

namespace lumen {

class CenterOnChild;
class Panel;

// Scrolls the list that its object stands in, so that the object comes to the middle when it is clicked.
class UICenterOnClick : public Component, public PointerListener {
 public:
  void Center();

  void OnClick() override;

  bool centerOnClick = true;
  Curve scrollCurve = curves::Smooth;
  float scrollTime = 0.15f;
  bool inActive = false;

 private:
  Ref<CenterOnChild> center;
  Ref<Panel> panel;
};

}  // namespace lumen
