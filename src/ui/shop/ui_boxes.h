#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
struct BoxBase;
struct ItemBox;

// The page of boxes for sale and held.
class UIBoxes : public Component {
 public:
  void Init(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes);
  void Show(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes);

  Ref<Label> miniSpinCountLbl, miniScratchCountLbl, miniBoxesCountLbl;
  Ref<SceneObject> fgCollider;
};

}  // namespace lumen
