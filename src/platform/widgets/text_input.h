#pragma once

#include <string>

#include "platform/widgets/hit_area.h"

namespace lumen {

class Label;

// One line that the player types after clicking it. It needs a HitArea on its object.
class TextInput : public Component, public PointerListener {
 public:
  // As typed. The label's text may have been shaped since, so read this one.
  const std::string& Value() const { return value_; }
  // Raises onChange when the value changes.
  void SetValue(std::string value);

  void Focus();
  void Unfocus();
  bool IsFocused() const { return focused_; }
  // What the enter key does.
  void Submit();

  void OnClick() override;

  Ref<Label> label;
  // Both optional: the first shows while the input is empty and idle, the second while it has the keyboard.
  Ref<SceneObject> placeholder;
  Ref<SceneObject> focusMark;
  // In UTF-16 units; 0 is no limit.
  int characterLimit = 0;
  // Whether a press elsewhere submits, like the enter key.
  bool submitsOnLeave = false;

  Event<> onChange;
  Event<> onSubmit;

 protected:
  void OnFrame() override;
  void OnDisable() override { Unfocus(); }

 private:
  void ReadKeys();
  void ShowState();

  std::string value_;
  bool focused_ = false;
};

}  // namespace lumen
