#pragma once

#include <optional>
#include <string>
#include "platform/scene/component.h"
#include "ui/shop/cue_view.h"

namespace lumen {

class Label;
struct BoxBase;

// What the offer card and the result card share: one face for each kind of item, shown when the card holds
// such an item.
class ItemCard : public Component {
 public:
  Ref<SceneObject> coinRoot, cashRoot, scratchRoot, spinRoot, avatarRoot, chatRoot, boxRoot, cueRoot;
  Ref<Label> coinCountLbl, cashCountLbl, scratchCountLbl, spinCountLbl, boxCountLbl;
  Ref<Label> avatarNameLbl, chatNameLbl, boxNameLbl, cueNameLbl;
  Ref<Sprite> avatarIcon, boxTop, boxBottom, boxInside, boxGlow, cueIcon;
  Ref<Picture> cueDownloadedIcon;

 protected:
  // The box of the item's name, or else of its box type.
  static std::optional<BoxBase> DefinitionOf(const ShopItem& item);

  void HideFaces() const;
  // For coins, cash, scratch cards, spins, avatars and chat packs; nothing for other kinds.
  void ShowPlainItem(const ShopItem& item, int count) const;
  void ShowAvatarFace(const std::string& name) const;
  void ShowBoxFace(const BoxBase& base, const std::string& name, int count) const;
  // Gives the cue that it shows, if any.
  std::shared_ptr<CueParameters> ShowCueFace(const ShopItem& item) const;
};

}  // namespace lumen
