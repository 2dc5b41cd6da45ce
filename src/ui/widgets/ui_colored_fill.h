#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace lumen {

class Widget;

// Colours the widget on its object by how full it is: the first colour when empty, the last when full.
class UIColoredFill : public Component {
 public:
  std::vector<Color> colors{Color::kRed, Color::kYellow, Color::kGreen};

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Widget> widget;
};

}  // namespace lumen
