/*
 * Keeps a button's look in step with whether it can be used and how far it is pressed in. The
 * setters repaint through ShowState, while OnFrame moves the sink amount towards its target and
 * Sink applies it to scale and background. Both paint the background from the same normal colour.
 */
#include "platform/widgets/button.h"

#include "platform/scene/time.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace lumen {
namespace {

constexpr float kSinkSeconds = 0.08f;
constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 1};

// The alpha belongs to whoever fades the widget.
void Paint(Widget& widget, const Color& color) { widget.color = color.WithAlpha(widget.Alpha()); }

}  // namespace

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (auto* area = object().Get<HitArea>()) area->SetEnabled(interactable);
  ShowState();
}

Label* Button::Caption() const {
  for (const Ref<Label>& caption : captions) {
    if (caption && caption->object().IsActive()) return caption.get();
  }
  return nullptr;
}

void Button::SetCaption(const std::string& text) {
  for (const Ref<Label>& caption : captions) caption->SetText(text);
}

void Button::SetSprite(std::string name) {
  normalSprite_ = std::move(name);
  ShowState();
}

void Button::SetNormalColor(const Color& color) {
  normalColor_ = color;
  ShowState();
}

void Button::SetCaptionColor(const Color& color) {
  captionColor_ = color;
  ShowState();
}

void Button::OnPress(bool pressed) { held_ = pressed; }

void Button::OnClick() {
  // A hit area calls disabled listeners too, so the check has to be made here. Click itself skips
  // it.
  if (IsEnabled()) Click();
}

// Real time lets the button move while the game's scale is 0. A frame of 0.04 s covers half the
// way.
void Button::OnFrame() { Sink(MoveTowards(sunk_, held_ ? 1 : 0, Time::RealDelta() / kSinkSeconds)); }

void Button::OnDisable() {
  // Returns to rest at once, so that a button disabled in mid-press does not stay sunk.
  held_ = false;
  Sink(0);
}

void Button::ShowState() {
  for (const Ref<Label>& caption : captions)
    Paint(*caption, interactable_ ? captionColor_ : disabledCaptionColor);
  if (!background) return;
  auto* sprite = dynamic_cast<Sprite*>(background.get());
  // With a disabled sprite to show, the sprite carries the look and the tint is not dimmed as
  // well.
  const bool swapsSprite = sprite && !normalSprite_.empty() && !disabledSprite.empty();
  if (sprite && !normalSprite_.empty()) {
    sprite->SetSpriteName(swapsSprite && !interactable_ ? disabledSprite : normalSprite_);
  }
  Paint(*background, interactable_ || swapsSprite ? normalColor_ : normalColor_ * kDimmed);
}

void Button::Sink(float amount) {
  if (amount == sunk_) return;
  // Read only when leaving rest. Later the scale is already reduced, and reading it again would
  // shrink the button further with each frame.
  if (sunk_ == 0) restingScale_ = transform().LocalScale();
  const float before = std::exchange(sunk_, amount);
  transform().SetLocalScale(restingScale_ * Lerp(1, pressedScale, sunk_));
  if (!background || !interactable_) return;

  // The colour for a given depth. The check below compares exactly, so painting and checking must
  // share this formula. It borrows the background's current alpha, so a fade does not count as a
  // new tint.
  const auto shaded = [this](float sunk) { return normalColor_ * Lerp(Color::kWhite, pressedColor, sunk); };
  // A tint that code has put on the background itself must outlast the press.
  if (background->color != shaded(before).WithAlpha(background->Alpha())) normalColor_ = background->color;
  Paint(*background, shaded(sunk_));
}

}  // namespace lumen
