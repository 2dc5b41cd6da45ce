/*
 * Puts the given sprite, name and type on the card, replacing whatever its widgets showed before.
 */
#include "ui/shop/ui_cue_small_details.h"

#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace lumen {

void UICueSmallDetails::Init(const std::string& sprite, const std::string& name, const std::string& type) {
  icon->SetSpriteName(sprite);
  nameLbl->SetText(name);
  typeLbl->SetText(type);
}

}  // namespace lumen
