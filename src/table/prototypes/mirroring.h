#pragma once

// Trials of the room service outside a match. All but the last two need a room view on their object.

#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/rooms/listener.h"
#include "platform/scene/component.h"
#include "platform/widgets/hit_area.h"
#include "table/helpers/message_button.h"

namespace lumen {

class RigidBody;
class Texture;
namespace rooms {
class Stream;
}

// Joins the room "test", and shoots the cue ball towards each press on both phones.
class Simple2DUnitTest : public Component, private rooms::Listener {
 public:
  void Connect();
  void Shot(Vector3 direction);

  Ref<SceneObject> ballsRoot;
  Ref<RigidBody> cueball;
  float force = 5;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void OnConnectedToMaster() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnDisconnected(rooms::DisconnectCause cause) override;

  Ref<rooms::View> view_;
};

// The message that a key, or a gesture, stands for.
struct KeyMap {
  Key key = Key::none;
  Massage massage{};
};

// Sends each held key's messages every frame: on the phone that controls the view, and on the others too.
class KeyLogger : public Component {
 public:
  bool keyLogger = false;  // Off, neither own nor received keys act.
  std::vector<KeyMap> keyMap;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  bool IsLocal() const;
  void Serialize(rooms::Stream& stream);
  void Sample();
  void Replay(std::vector<Key>& keys) const;

  std::vector<Key> inputs_Frame;
  std::vector<Key> outputs_FromStream;
  std::vector<Key> outputs_Local;
  std::vector<Key> receivedInputs;  // They count as held until the next ones arrive.
  Ref<rooms::View> view;
};

// Streams the gestures on its widget from the phone that controls the view. The other phones replay the
// drags and the clicks as messages.
class TouchLogger : public Component, public PointerListener {
 public:
  void OnDrag(Vector2 delta) override { recorded_delta = delta; }
  void OnPress(bool pressed) override { recorded_press |= pressed; }
  void OnClick() override { recorded_click = true; }
  void OnDoubleClick() override { recorded_doubleClick = true; }

  // A gesture goes to the first entry with its trigger.
  std::vector<KeyMap> keyMap;

 protected:
  void OnStart() override;

 private:
  void Serialize(rooms::Stream& stream);
  void Replay();

  // Since the last write.
  Vector2 recorded_delta{};
  bool recorded_press = false;
  bool recorded_click = false;
  bool recorded_doubleClick = false;
  // As last read. Presses and double clicks travel but are not replayed.
  Vector2 received_delta{};
  bool received_press = false;
  bool received_click = false;
  bool received_doubleClick = false;
};

// Draws an icon and a name over its object.
class UIObjectIndicator : public Component {
 public:
  struct Style {
    int fontSize = 16;
    Color color{};
  };

  std::shared_ptr<Texture> icon;
  Style style;
  std::string tagName;
  Vector2 iconSize{1, 1};  // In sizes of the icon.
  Vector2 iconPos{1, 1};   // Pixels right and down.

 protected:
  void OnDebugGui() override;
};

// Streams its object's pose, which the copies on the other phones follow smoothly.
class RoomPlayerObject : public Component {
 public:
  float transformSyncSmooth = 5;
  Ref<UIObjectIndicator> uIIndicator;  // Optional; it shows the owner's name.
  bool syncPos = false;
  bool syncRot = false;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void Serialize(rooms::Stream& stream);

  Vector3 lastPos;
  Quaternion lastRot;
  Ref<rooms::View> view;
};

// Lists the program's scenes in the drop-down on its object.
class UISceneList : public Component {
 public:
  void FillList();
};

}  // namespace lumen
