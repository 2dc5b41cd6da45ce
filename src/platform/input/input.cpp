/*
 * Turns fed events into one consistent picture per frame and per physics step. The feeding calls
 * only queue; `BeginFrame` clears the last frame's changes and takes events in order until one is
 * refused, which stays at the front with all behind it. Pointer edges are also copied to a second
 * queue, from which `BeginPhysicsStep` takes one at a time. Until `EndPhysicsStep`, the pointer
 * queries read the step's copy, while keys, wheel and text stay those of the frame.
 */
#include "platform/input/input.h"

#include <bitset>
#include <deque>
#include <variant>

namespace lumen {
namespace {

// While time stands still no physics step takes edges away; only the latest gestures wait for it.
constexpr std::size_t kMostWaitingEdges = 16;

struct PointerMove {
  Vector2 position;
};
struct PointerButton {
  bool down;
};
struct WheelTurn {
  Vector2 notches;
};
struct KeyChange {
  Key key;
  bool down;
};
using InputEvent = std::variant<PointerMove, PointerButton, WheelTurn, KeyChange, std::string>;

struct Pointer {
  Vector2 position{0, 0};
  bool held = false;
  bool changed = false;
};

using KeySet = std::bitset<static_cast<std::size_t>(Key::count)>;

// Guards the bit sets: `none`, `count` and codes outside them must not become an index.
bool IsKnown(Key key) { return key > Key::none && key < Key::count; }
bool Contains(const KeySet& keys, Key key) { return IsKnown(key) && keys[static_cast<std::size_t>(key)]; }

// What happened in one frame only.
struct FrameChanges {
  Vector2 wheel{0, 0};
  KeySet wentDown;
  KeySet wentUp;
  KeySet typed;
  std::string text;
  bool edited = false;  // a key that types no character was pressed
};

// Each Take applies an event to the current frame, or refuses it when the frame could not show it in its
// proper order; it then waits, with all behind it, for the next frame.
struct InputState {
  bool Take(const PointerMove& move) {
    // After a press or release the pointer stays put for the rest of the frame, so a click is seen
    // where it happened and not where the pointer went next.
    if (pointer.changed) return false;
    pointer.position = move.position;
    return true;
  }

  bool Take(const PointerButton& button) {
    // A repeated report is used up without effect, so presses and releases strictly alternate.
    if (button.down == pointer.held) return true;
    if (pointer.changed) return false;
    pointer.held = button.down;
    pointer.changed = true;
    // Two neighbours go at once, a press and a release, so the alternation survives; the 17th edge
    // leaves 15 waiting.
    if (edgesForSteps.size() >= kMostWaitingEdges)
      edgesForSteps.erase(edgesForSteps.begin(), edgesForSteps.begin() + 2);
    edgesForSteps.push_back(pointer);
    return true;
  }

  bool Take(const WheelTurn& turn) {
    frame.wheel = frame.wheel + turn.notches;
    return true;
  }

  bool Take(const KeyChange& change) {
    const auto key = static_cast<std::size_t>(change.key);
    // Down and up of one key, fed together, show in two frames, since `typed` refuses the release.
    // A press also waits once text has come, as the frame keeps no order between keys and
    // characters.
    if (frame.typed[key] || frame.wentUp[key] || (change.down && !frame.text.empty())) return false;
    // A repeat finds the key already held, so it counts as typed but not as going down.
    if (change.down != keysHeld[key]) (change.down ? frame.wentDown : frame.wentUp).set(key);
    frame.typed[key] = change.down;
    frame.edited |= change.down && (change.key < Key::space || change.key >= Key::del);
    keysHeld[key] = change.down;
    return true;
  }

  bool Take(const std::string& text) {
    // Characters that follow an editing key wait a frame, or a reader could not tell which came
    // first.
    if (frame.edited) return false;
    frame.text += text;
    return true;
  }

  const Pointer& VisiblePointer() const { return inStep ? stepPointer : pointer; }

  std::deque<InputEvent> pending;
  FrameChanges frame;
  KeySet keysHeld;
  Pointer pointer;
  Pointer stepPointer;
  std::deque<Pointer> edgesForSteps;
  bool inStep = false;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

Vector2 Input::PointerPosition() { return State().VisiblePointer().position; }
bool Input::PointerHeld() { return State().VisiblePointer().held; }
bool Input::PointerWentDown() { return State().VisiblePointer().changed && PointerHeld(); }
bool Input::PointerWentUp() { return State().VisiblePointer().changed && !PointerHeld(); }
Vector2 Input::Wheel() { return State().frame.wheel; }

bool Input::KeyHeld(Key key) { return Contains(State().keysHeld, key); }
bool Input::KeyWentDown(Key key) { return Contains(State().frame.wentDown, key); }
bool Input::KeyWentUp(Key key) { return Contains(State().frame.wentUp, key); }
bool Input::KeyTyped(Key key) { return Contains(State().frame.typed, key); }
const std::string& Input::TypedText() { return State().frame.text; }

void Input::FeedPointerMove(Vector2 position) { State().pending.emplace_back(PointerMove{position}); }
void Input::FeedPointerButton(bool down) { State().pending.emplace_back(PointerButton{down}); }
void Input::FeedWheel(Vector2 notches) { State().pending.emplace_back(WheelTurn{notches}); }

void Input::FeedKey(Key key, bool down) {
  if (IsKnown(key)) State().pending.emplace_back(KeyChange{key, down});
}

void Input::FeedText(std::string_view utf8) {
  std::string text(utf8);
  // Compared as unsigned, so the bytes of multi-byte UTF-8 characters, 0x80 and up, survive.
  std::erase_if(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
  State().pending.emplace_back(std::move(text));
}

bool Input::HasPendingEvents() { return !State().pending.empty(); }

void Input::BeginFrame() {
  InputState& state = State();
  state.frame = {};
  state.pointer.changed = false;
  const auto take = [&](const auto& event) { return state.Take(event); };
  while (!state.pending.empty() && std::visit(take, state.pending.front())) state.pending.pop_front();
}

void Input::BeginPhysicsStep() {
  InputState& state = State();
  state.inStep = true;
  if (state.edgesForSteps.empty()) {
    // With no edge waiting, `changed` must be false even if the frame's own is true, or a second
    // step would see the same press again.
    state.stepPointer = {state.pointer.position, state.pointer.held, false};
  } else {
    state.stepPointer = state.edgesForSteps.front();
    state.edgesForSteps.pop_front();
  }
}

void Input::EndPhysicsStep() { State().inStep = false; }

void Input::Reset() {
  State() = {};
  isKeyboardVisible = false;
}

}  // namespace lumen
