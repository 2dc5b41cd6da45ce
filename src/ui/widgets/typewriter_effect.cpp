/*
 * Takes the label's text on the first frame, then shows one more UTF-16 unit of it whenever the
 * next one is due.
 */
#include "ui/widgets/typewriter_effect.h"

#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/widgets/label.h"

namespace lumen {

void TypewriterEffect::OnFrame() {
  if (!mLabel) TakeText();
  if (mOffset < mText.size()) {
    if (Time::RealNow() < mNextChar) return;
    mNextChar = Time::RealNow() + charsPerSecond;
    mLabel->SetText(FromUtf16(mText.substr(0, ++mOffset)));
  } else if (loop) {
    mOffset = 0;
    mNextChar = Time::RealNow() + charsPerSecond;
  } else {
    Destroy();
  }
}

void TypewriterEffect::TakeText() {
  mLabel = object().Get<Label>();
  mLabel->SetMarkup(false);
  // Must be read before the first SetText, which replaces the label's text with a prefix.
  mText = ToUtf16(mLabel->ProcessedText());
}

}  // namespace lumen
