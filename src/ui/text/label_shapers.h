#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumen {

class Label;

// Shapes a label's fixed Persian text, once, when it starts.
class ScrLableFaConvertor : public Component {
 public:
  // Shapes whatever the label holds now.
  void ChekInputsOnChange();

  // The label on the same object when empty.
  Ref<Label> lable;
  int wordsNumInRow = 0;

 protected:
  void OnStart() override;

 private:
  Label& Target();
};

// Shapes whatever code writes into a label, late in the same frame. 0 words in a row breaks no lines.
class ScrLableFaConvertor_onChange : public Component {
 public:
  // A label's text as it was written, before any shaping. Copy this, never the shaped text, to another label.
  static std::string UnshapedText(const Label& label);

  // The label on the same object when empty.
  Ref<Label> lable;
  int wordsNumInRow = 0;

 protected:
  void OnStart() override;
  void OnLateFrame() override;

 private:
  std::string str;  // what it last wrote into the label
  std::string unshaped_;
};

}  // namespace lumen
