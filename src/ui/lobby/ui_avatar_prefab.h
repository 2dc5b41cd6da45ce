#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "session/option.h"

namespace lumen {

class Button;
class Picture;
class Sprite;
struct Avatar;

// One avatar of the shop's list: for sale, owned or in use.
class UIAvatarPrefab : public Component {
 public:
  void Init(const std::shared_ptr<Avatar>& shown);
  void OnLocalize(Languege lan);
  void Buy();
  // Makes it the player's avatar.
  void Select(bool save);

  std::shared_ptr<Avatar> avatar;  // A copy.
  Ref<Sprite> icon;
  Ref<Picture> downloadableIcon;
  Ref<Button> buyBtn, useBtn;
  Ref<SceneObject> coinIcon, cashIcon, usingNotice;
  std::vector<Ref<SceneObject>> engLabels, faLabels;

 private:
  void SetUsing(bool isUsing);
};

}  // namespace lumen
