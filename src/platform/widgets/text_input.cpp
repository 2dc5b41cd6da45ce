/*
 * Edits a value from the keyboard while focused, passing each change through SetValue, which cuts
 * it to the limit and updates the label. Focusing one input unfocuses the others.
 */
#include "platform/widgets/text_input.h"

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

std::string WithoutLastCharacter(const std::string& text) {
  std::u32string characters = DecodeUtf8(text);
  if (!characters.empty()) characters.pop_back();
  return EncodeUtf8(characters);
}

}  // namespace

void TextInput::SetValue(std::string value) {
  // The limit counts UTF-16 units but whole characters are cut: two emoji of two units each exceed
  // a limit of 3, so one goes and 2 units stay.
  while (characterLimit > 0 && std::ssize(ToUtf16(value)) > characterLimit)
    value = WithoutLastCharacter(value);
  const bool changed = value != value_;
  value_ = std::move(value);
  if (label) label->SetText(value_);
  ShowState();
  if (changed) onChange();
}

void TextInput::Focus() {
  for (TextInput* input : Scene::FindAll<TextInput>()) input->Unfocus();
  focused_ = true;
  ShowState();
}

void TextInput::Unfocus() {
  if (std::exchange(focused_, false)) ShowState();
}

void TextInput::Submit() {
  // Focus is given up first, so that a handler of onSubmit can focus an input and have it stay so.
  Unfocus();
  onSubmit();
}

void TextInput::OnClick() {
  if (IsEnabled()) Focus();
}

void TextInput::OnFrame() {
  if (!focused_) return;
  // Read before the enter key is checked, so text typed in the same frame is still submitted.
  ReadKeys();
  const bool pressedElsewhere = Input::PointerWentDown() && Widgets::PressedObject() != &object();
  if (Input::KeyWentDown(Key::enter) || (pressedElsewhere && submitsOnLeave)) {
    Submit();
  } else if (pressedElsewhere) {
    Unfocus();
  }
}

void TextInput::ReadKeys() {
  if (Input::KeyTyped(Key::backspace)) SetValue(WithoutLastCharacter(value_));
  if (!Input::TypedText().empty()) SetValue(value_ + Input::TypedText());
}

void TextInput::ShowState() {
  if (label) label->showsCaret = focused_;
  if (placeholder) placeholder->SetActive(value_.empty() && !focused_);
  if (focusMark) focusMark->SetActive(focused_);
}

}  // namespace lumen
