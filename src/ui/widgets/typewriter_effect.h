#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumen {

class Label;

// Reveals the text of the label on its object character by character, then removes itself.
class TypewriterEffect : public Component {
 public:
  // Despite its name, the seconds between two characters.
  float charsPerSecond = 40;
  bool loop = false;

 protected:
  void OnFrame() override;

 private:
  void TakeText();

  Ref<Label> mLabel;
  std::u16string mText;
  std::size_t mOffset = 0;
  double mNextChar = 0;
};

}  // namespace lumen
