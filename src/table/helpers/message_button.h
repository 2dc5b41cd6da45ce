#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/widgets/hit_area.h"

namespace lumen {

class Texture;

// Chooses which value of a ValueStruct a message carries: the first flag that is set.
struct AccessStruct {
  bool boolean = false;
  bool intiger = false;
  bool GO = false;
  bool Tr = false;
  bool String = false;
  bool Float = false;
  bool SectionChange = false;  // Send nothing at all.
  bool Normal = false;         // Send no value.
  bool vector2 = false;
  bool vector3 = false;
  bool vector4 = false;
  bool color = false;
  bool texture = false;
};

// The values that a message can carry. A MessageReceiver gets them with these types.
struct ValueStruct {
  bool boolean = false;
  int intiger = 0;
  Ref<SceneObject> GO{};
  Ref<SceneObject> Tr{};
  std::string String{};
  float Float = 0;
  Vector2 vector2{};
  Vector3 vector3{};
  std::array<float, 4> vector4{};
  Color color{};
  std::shared_ptr<Texture> texture{};
};

enum class TriggerType {
  enter,
  exit,
  down,
  up,
  click,
  drag,
  scroll,
  updateSelected,
  select,
  deselect,
  move,
  initilizePotentianDrag,
  beginDrag,
  endDrag,
  submit,
  cancel
};

// A scripted call of a named method on the receiver's object.
struct Massage {
  // With no flag set the message goes without a value.
  void SendMessageData() const;

  std::string methodCall{};
  TriggerType triggerType = TriggerType::enter;
  Ref<Component> receiver{};
  AccessStruct accsess{};
  ValueStruct value{};
};

// Turns a pointer event on its object's HitArea into named-method messages.
class MessageButton : public Component, public PointerListener {
 public:
  enum class Trigger {
    OnClick,
    OnMouseOver,
    OnMouseOut,
    OnPress,
    OnRelease,
    OnDoubleClick,
    OnPressAndHold,
    OnDrag
  };

  void Send();
  // Sends `messages`, then `functionName` to the object, unless no flag of `Access` chooses anything. The
  // `vector3` and `vector4` flags choose nothing here.
  void SendMessageData(SceneObject* go) const;
  void CallOnClick() { OnClick(); }
  void OnPressAndHold() { Send(); }
  void GetButtonTarget(SceneObject* go) { target = go; }

  void OnHover(bool over) override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
  void OnClick() override;
  void OnDoubleClick() override;

  Ref<SceneObject> target;
  std::string functionName;
  Trigger trigger = Trigger::OnClick;
  float pressAndHoldDelay = 0;
  bool includeChildren = false;
  AccessStruct Access;
  ValueStruct Value;
  std::vector<Massage> messages;

 protected:
  void OnFrame() override;

 private:
  void SendOn(Trigger event);
  void SendToTree(SceneObject& go) const;

  double delay = 0;  // The real time of the next repeat.
  bool isPressing = false;
};

}  // namespace lumen
