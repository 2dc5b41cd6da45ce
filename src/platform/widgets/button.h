#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/widgets/hit_area.h"

namespace lumen {

class Label;
class Sprite;
class Widget;

// Something to tap. It needs a HitArea on its object, and sinks a little while it is held.
class Button : public Component, public PointerListener {
 public:
  // Raises onClick, as a tap does.
  void Click() { onClick(); }

  // Switches the hit area and shows the normal or the disabled look at once.
  void SetInteractable(bool interactable);
  bool IsInteractable() const { return interactable_; }

  // The caption on show, or nothing.
  Label* Caption() const;
  void SetCaption(const std::string& text);
  // The background's sprite and tint in the normal state.
  void SetSprite(std::string name);
  const std::string& NormalSprite() const { return normalSprite_; }
  void SetNormalColor(const Color& color);
  const Color& NormalColor() const { return normalColor_; }
  void SetCaptionColor(const Color& color);

  void OnPress(bool pressed) override;
  void OnClick() override;

  Event<> onClick;

  Ref<Widget> background;
  // One for each language, or a single one.
  std::vector<Ref<Label>> captions;

  // Multiplies the normal colour while the button is held.
  Color pressedColor{0.86f, 0.86f, 0.86f, 1};
  float pressedScale = 0.96f;
  // Without a sprite for it, the disabled look is a dimmed background.
  std::string disabledSprite;
  Color disabledCaptionColor{0.6f, 0.6f, 0.6f, 1};

 protected:
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ShowState();
  void Sink(float amount);

  std::string normalSprite_;
  Color normalColor_{1, 1, 1, 1};
  Color captionColor_{1, 1, 1, 1};
  bool interactable_ = true;
  bool held_ = false;
  float sunk_ = 0;
  Vector3 restingScale_ = Vector3::kOne;
};

}  // namespace lumen
