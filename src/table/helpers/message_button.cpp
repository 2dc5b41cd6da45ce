/*
 * Matches pointer events against one chosen trigger, and on a match sends named-method messages to
 * one object or down its active subtree. Choose reduces flags and values to a single payload, both
 * for the scripted messages and for the button's own call. The two differ in the fallback when no
 * flag is set: a scripted message then goes without a value, while the button's own call is not
 * sent.
 */
#include "table/helpers/message_button.h"

#include <any>
#include <optional>

#include "platform/scene/message.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

// What a message carries; an empty value goes without one. Nothing means that no message is sent.
using Payload = std::optional<std::any>;

// `in_place` makes the optional hold an empty any; a plain `{}` would hold nothing and so stop the
// message.
const Payload kNoValue{std::in_place};

Payload Choose(const AccessStruct& access, const ValueStruct& value, const Payload& otherwise) {
  if (access.boolean) return value.boolean;
  if (access.intiger) return value.intiger;
  if (access.GO) return std::any(value.GO);
  if (access.Tr) return std::any(value.Tr);
  if (access.String) return value.String;
  if (access.Float) return value.Float;
  if (access.SectionChange) return std::nullopt;
  if (access.Normal) return kNoValue;
  if (access.vector2) return value.vector2;
  if (access.vector3) return value.vector3;
  if (access.vector4) return value.vector4;
  if (access.color) return value.color;
  if (access.texture) return value.texture;
  return otherwise;
}

}  // namespace

void Massage::SendMessageData() const {
  if (const Payload payload = Choose(accsess, value, kNoValue))
    MessageReceiver::Send(receiver->object(), methodCall, *payload);
}

void MessageButton::Send() {
  // With SectionChange set, `messages` go out even if functionName is empty; otherwise an empty
  // name stops them too. A defaulted target is stored and serves later sends as well.
  if (!Access.SectionChange) {
    if (functionName.empty()) return;
    if (!target) target = object();
  }
  if (includeChildren && target) return SendToTree(*target);
  SendMessageData(target.get());
}

// The parent gets its message before its children, and an inactive child cuts off its whole
// subtree.
void MessageButton::SendToTree(SceneObject& go) const {
  SendMessageData(&go);
  for (const auto children = go.Children(); SceneObject * child : children) {
    if (child->IsActive()) SendToTree(*child);
  }
}

void MessageButton::SendMessageData(SceneObject* go) const {
  for (const Massage& message : messages) message.SendMessageData();
  // Clearing the two flags on a copy lets a later one, such as color, still be chosen and leaves
  // Access as it was set.
  AccessStruct access = Access;
  access.vector3 = access.vector4 = false;
  const Payload payload = Choose(access, Value, std::nullopt);
  if (payload && go) MessageReceiver::Send(*go, functionName, *payload);
}

void MessageButton::SendOn(Trigger event) {
  if (IsEnabled() && trigger == event) Send();
}

void MessageButton::OnHover(bool over) { SendOn(over ? Trigger::OnMouseOver : Trigger::OnMouseOut); }

void MessageButton::OnPress(bool pressed) {
  isPressing = pressed;
  SendOn(pressed ? Trigger::OnPress : Trigger::OnRelease);
}

void MessageButton::OnDrag(Vector2) {
  if (trigger == Trigger::OnDrag) Send();
}

void MessageButton::OnClick() { SendOn(Trigger::OnClick); }

void MessageButton::OnDoubleClick() { SendOn(Trigger::OnDoubleClick); }

void MessageButton::OnFrame() {
  // `delay` starts at 0, so the first held frame sends at once. A release does not reset it: a new
  // press soon after waits out what is left.
  if (!isPressing || trigger != Trigger::OnPressAndHold || delay >= Time::RealNow()) return;
  Send();
  delay = Time::RealNow() + pressAndHoldDelay;
}

}  // namespace lumen
