/*
 * Shares shots, held keys, gestures and poses between phones in one room, through the room view on
 * the component's own object. The streaming components hand the view a Serialize method that both
 * writes and reads, so its two branches must keep the same fields in the same order. Keys and
 * poses that arrive are only stored there and take effect in the frame hooks, while gestures are
 * replayed as soon as they are read. The shot test uses a named remote call instead, and gets to
 * its room through a chain of callbacks that Connect starts.
 */
#include "table/prototypes/mirroring.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/debug_gui.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/rooms/client.h"
#include "platform/rooms/view.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/widgets/popup_list.h"

namespace lumen {
namespace {

using rooms::Client;

constexpr char kTestRoom[] = "test";
constexpr char kTestLobby[] = "test";
// Compared with a squared length, so the shortest drag that counts is 1e-5 long.
constexpr float kShortestDragSquared = 1e-10f;

}  // namespace

void Simple2DUnitTest::OnCreate() {
  view_ = object().Get<rooms::View>();
  // The name must match the one that OnFrame passes to Call, or the other phone has no method to
  // run.
  view_->Register("Shot", this, &Simple2DUnitTest::Shot);
  Client::Main().AddListener(*this);
}

void Simple2DUnitTest::OnStart() { Client::Main().LeaveRoom(); }

void Simple2DUnitTest::Connect() {
  Client::Main().LeaveRoom();
  Client::Main().Connect();
}

void Simple2DUnitTest::OnConnectedToMaster() {
  // Both phones run this same line: the first to arrive creates the room and the second joins it.
  Client::Main().JoinOrCreateRoom(kTestRoom, {.maxPlayers = 2}, kTestLobby);
}

void Simple2DUnitTest::OnJoinRoomFailed(int, const std::string& message) {
  Log::Info("join fail : {}", message);
}

void Simple2DUnitTest::OnJoinedRoom() {
  ballsRoot->SetActive(true);
  SetEnabled(true);
}

void Simple2DUnitTest::OnDisconnected(rooms::DisconnectCause) {
  ballsRoot->SetActive(true);
  SetEnabled(false);
}

void Simple2DUnitTest::OnFrame() {
  if (!Input::PointerWentDown() || !Client::Main().InRoom()) return;
  // The direction is not normalised, so its length sets the strength: a press twice as far from
  // the cue ball shoots twice as hard.
  const Vector3 direction =
      Camera::Main()->ScreenToWorldPoint(Input::PointerPosition()) - cueball->transform().Position();
  // This phone shoots at once and the call goes to the others alone; a call that came back here
  // would shoot twice.
  Shot(direction);
  view_->Call("Shot", rooms::Target::others, direction);
}

void Simple2DUnitTest::Shot(Vector3 direction) {
  // Depth is dropped, since the ball moves in a plane. Multiplying by the step turns the force
  // into the impulse it would give over one physics step.
  const Vector2 impulse = direction.XY() * force * Time::kPhysicsStep;
  // An infinite or NaN component makes the squared length non-finite, so a broken direction from
  // either phone never reaches the body.
  if (std::isfinite(impulse.LengthSquared())) cueball->AddImpulse(impulse);
}

void KeyLogger::OnStart() {
  view = object().Get<rooms::View>();
  if (!view->Owner()) view->Observe(this, &KeyLogger::Serialize);
}

void KeyLogger::Serialize(rooms::Stream& stream) {
  // Only the latest sample is sent, so a key pressed and let go between two writes does not
  // travel.
  if (stream.IsWriting()) return stream.Write(inputs_Frame);
  receivedInputs = stream.Read<std::vector<Key>>();
  Log::Info("{}", receivedInputs.size());
}

// Without a ready connection every phone counts as local, so the keys also work offline.
bool KeyLogger::IsLocal() const { return view->IsMine() || !Client::Main().IsConnectedAndReady(); }

void KeyLogger::OnFrame() {
  if (keyLogger) Sample();
  Replay(IsLocal() ? outputs_Local : outputs_FromStream);
}

void KeyLogger::Sample() {
  inputs_Frame.clear();
  for (const KeyMap& entry : keyMap) {
    if (Input::KeyHeld(entry.key)) inputs_Frame.push_back(entry.key);
  }
  // Copied, not moved, because the received keys must count again in the next frame. On a phone
  // that follows, Replay has already emptied the output when nothing is held.
  if (!receivedInputs.empty()) outputs_FromStream = receivedInputs;
  if (IsLocal()) outputs_Local.insert(outputs_Local.end(), inputs_Frame.begin(), inputs_Frame.end());
}

void KeyLogger::Replay(std::vector<Key>& keys) const {
  // The list is taken out before any message is sent, so each entry acts once and the loop runs
  // over a list that no receiver can change.
  for (const Key key : std::exchange(keys, {})) {
    for (const KeyMap& entry : keyMap) {
      if (entry.key == key) entry.massage.SendMessageData();
    }
  }
}

void TouchLogger::OnStart() {
  const Ref<rooms::View> view = object().Get<rooms::View>();
  view->Observe(this, &TouchLogger::Serialize);
  view->allowsTakeover = true;
}

void TouchLogger::Serialize(rooms::Stream& stream) {
  if (!stream.IsWriting()) {
    received_delta = stream.Read<Vector2>();
    received_press = stream.Read<bool>();
    received_click = stream.Read<bool>();
    received_doubleClick = stream.Read<bool>();
    return Replay();
  }
  stream.Write(recorded_delta);
  stream.Write(recorded_press);
  stream.Write(recorded_click);
  stream.Write(recorded_doubleClick);
  // Cleared once written, so that a gesture travels in one update only. Until then a short press
  // or click stays recorded, even if it has ended.
  recorded_delta = {};
  recorded_press = recorded_click = recorded_doubleClick = false;
}

// Each gesture is used up by the first entry that matches it: the delta becomes zero and fails the
// length test for later entries, and the click flag becomes false. The trigger is tested first, so
// an entry of another type does not use up the click.
void TouchLogger::Replay() {
  for (KeyMap& entry : keyMap) {
    Massage& message = entry.massage;
    if (message.triggerType == TriggerType::drag && received_delta.LengthSquared() >= kShortestDragSquared) {
      message.value.vector2 = std::exchange(received_delta, {});
      message.SendMessageData();
    }
    if (message.triggerType == TriggerType::click && std::exchange(received_click, false))
      message.SendMessageData();
  }
}

void UIObjectIndicator::OnDebugGui() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vector3 onScreen = camera->WorldToScreenPoint(transform().Position());
  // Screen points count y from the bottom and the GUI from the top: with a height of 1000, y = 300
  // becomes 700.
  const Vector2 fromTop{onScreen.x, Screen::Size().y - onScreen.y};
  // The size is a factor on the natural one: iconSize (2, 1) draws a 64 by 64 icon 128 wide and 64
  // high.
  if (icon) DebugGui::PictureAt(Rect::Around(fromTop + iconPos, Scale(iconSize, icon->NaturalSize())), icon);
  // Whole-number division: a font size of 17 gives 8.
  const auto half = static_cast<float>(style.fontSize / 2);
  DebugGui::LabelAt(fromTop - Vector2{half, half}, tagName, style.color, static_cast<float>(style.fontSize));
}

void RoomPlayerObject::OnCreate() {
  view = object().Get<rooms::View>();
  view->Observe(this, &RoomPlayerObject::Serialize);
}

// Both phones need the same syncPos and syncRot, because a value that one side skips would shift
// every later read.
void RoomPlayerObject::Serialize(rooms::Stream& stream) {
  if (stream.IsWriting()) {
    if (syncPos) stream.Write(transform().Position());
    if (syncRot) stream.Write(transform().Rotation());
  } else {
    if (syncPos) lastPos = stream.Read<Vector3>();
    if (syncRot) lastRot = stream.Read<Quaternion>();
  }
}

void RoomPlayerObject::OnLateFrame() {
  if (!view->IsMine()) {
    // The share of the remaining way covered in this frame: 0.02 s at a smoothness of 5 gives 0.1,
    // so the copy moves fast when far off and slows as it gets near.
    const float share = Time::Delta() * transformSyncSmooth;
    transform().SetPosition(Lerp(transform().Position(), lastPos, share));
    transform().SetRotation(Lerp(transform().Rotation(), lastRot, share));
  }
  if (const rooms::PlayerPtr owner = view->Owner(); owner && uIIndicator) {
    // Looked up every frame, so a name that is set or changed later still shows; an owner without
    // one gets an empty label.
    const std::string* name = rooms::Find<std::string>(owner->properties, "name");
    uIIndicator->tagName = name ? *name : "";
  }
}

void UISceneList::FillList() {
  const Ref<PopupList> dropdown = object().Get<PopupList>();
  dropdown->items = Scene::Names();
  dropdown->Select(0);
}

}  // namespace lumen
