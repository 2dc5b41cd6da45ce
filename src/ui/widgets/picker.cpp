/*
 * Switches a picker row between its selected and plain looks, and fills in its name and icon.
 */
#include "ui/widgets/picker.h"

#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "ui/text/label_shapers.h"

namespace lumen {

void PickerRow::SetHighlighted(bool highlighted) {
  bg->SetActive(highlighted);
  name->color = highlighted ? Color::kBlack : Color::kWhite;
}

// The row stores no copy of the given name, so it is recovered from the label.
std::string PickerRow::NameText() const { return ScrLableFaConvertor_onChange::UnshapedText(*name); }

void PickerRow::Show(const std::string& text, const std::string& iconName) {
  name->SetText(text);
  icon->SetSpriteName(iconName);
}

}  // namespace lumen
