/*
 * Replaces a label's text with its shaped form, either on request or whenever the text differs
 * from what was last written.
 */
#include "ui/text/label_shapers.h"

#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "ui/text/fa.h"

namespace lumen {

void ScrLableFaConvertor::ChekInputsOnChange() {
  Target().SetText(WordSpliter::SplitTheWord(Target().Text(), wordsNumInRow));
}

// At the start a count of 1 also means no line breaks.
void ScrLableFaConvertor::OnStart() {
  Target().SetText(WordSpliter::SplitTheWord(Target().Text(), wordsNumInRow > 1 ? wordsNumInRow : 0));
}

Label& ScrLableFaConvertor::Target() {
  if (!lable) lable = object().Get<Label>();
  return *lable;
}

std::string ScrLableFaConvertor_onChange::UnshapedText(const Label& label) {
  const auto* shaper = label.object().Get<ScrLableFaConvertor_onChange>();
  // If the label was rewritten since the last shaping, its present text is still the unshaped one.
  return shaper && label.Text() == shaper->str ? shaper->unshaped_ : label.Text();
}

void ScrLableFaConvertor_onChange::OnStart() {
  if (!lable) lable = object().Get<Label>();
  OnLateFrame();
}

void ScrLableFaConvertor_onChange::OnLateFrame() {
  // Without this check the shaper would take its own output for new text and shape it again each
  // frame.
  if (lable->Text() == str) return;
  unshaped_ = lable->Text();
  str = std::string(Trim(WordSpliter::SplitTheWord(unshaped_, wordsNumInRow)));
  lable->SetText(str);
}

}  // namespace lumen
