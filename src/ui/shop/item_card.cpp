/*
 * Switches a card between its faces and fills the one that fits the item. The methods that show a
 * face never hide another, so a reused card needs `HideFaces` first. Plain kinds go through
 * `ShowPlainItem`, while boxes and cues have their own methods, because they need a definition or
 * a cue record besides the item.
 */
#include "ui/shop/item_card.h"

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"

namespace lumen {

namespace {

void ShowFace(SceneObject& root, Label& label, const std::string& text) {
  root.SetActive(true);
  label.SetText(text);
}

}  // namespace

std::optional<BoxBase> ItemCard::DefinitionOf(const ShopItem& item) {
  const Config& config = GameManager::Config();
  const std::optional<BoxBase> named = config.GetBox(item.name.value_or(""));
  // The name wins over the type, so a named box keeps its own definition even when its type has a
  // general one.
  return named ? named : config.GetBox(item.boxType);
}

void ItemCard::HideFaces() const {
  Deactivate(coinRoot, cashRoot, scratchRoot, spinRoot, avatarRoot, chatRoot, boxRoot, cueRoot);
}

void ItemCard::ShowPlainItem(const ShopItem& item, int count) const {
  switch (item.type) {
    case Itemtype::coin:
      // Coins alone are formatted by `SimpleNumber`; the other counts are written out in plain
      // digits.
      return ShowFace(*coinRoot, *coinCountLbl, Utils::SimpleNumber(count));
    case Itemtype::cash:
      return ShowFace(*cashRoot, *cashCountLbl, std::to_string(count));
    case Itemtype::scratch:
      return ShowFace(*scratchRoot, *scratchCountLbl, std::to_string(count));
    case Itemtype::spin:
      return ShowFace(*spinRoot, *spinCountLbl, std::to_string(count));
    case Itemtype::chat:
      // Chat packs and avatars show their name, and `count` is ignored.
      return ShowFace(*chatRoot, *chatNameLbl, item.name.value_or(""));
    case Itemtype::avatar:
    case Itemtype::avatarRandom:
      return ShowAvatarFace(item.name.value_or(""));
    default:
      return;
  }
}

void ItemCard::ShowAvatarFace(const std::string& name) const {
  ShowFace(*avatarRoot, *avatarNameLbl, name);
  // The avatar's name doubles as the name of its sprite.
  avatarIcon->SetSpriteName(name);
}

void ItemCard::ShowBoxFace(const BoxBase& base, const std::string& name, int count) const {
  ShowFace(*boxRoot, *boxNameLbl, name);
  boxCountLbl->SetText(std::to_string(count));
  boxTop->SetSpriteName(base.topPart.value_or(""));
  boxBottom->SetSpriteName(base.buttomPart.value_or(""));
  boxInside->SetSpriteName(base.insidePart);
  boxGlow->SetSpriteName(base.glowPart);
}

std::shared_ptr<CueParameters> ItemCard::ShowCueFace(const ShopItem& item) const {
  const std::shared_ptr<CueParameters> cue = CueOfItem(item);
  // Without a cue the face is left as it was, so after `HideFaces` it stays hidden, and the caller
  // can tell by the null.
  if (!cue) return nullptr;
  ShowFace(*cueRoot, *cueNameLbl, cue->name);
  ShowCueIcon(cue, *cueIcon, *cueDownloadedIcon);
  return cue;
}

}  // namespace lumen
