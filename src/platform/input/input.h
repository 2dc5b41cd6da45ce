#pragma once

#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace lumen {

// Letters and digits have their lower-case ASCII codes; KeyOf gives them.
enum class Key {
  none = 0,
  backspace = 8,
  tab = 9,
  enter = 13,
  escape = 27,  // the phone's back key
  space = ' ',
  backQuote = '`',
  a = 'a',
  d = 'd',
  s = 's',
  w = 'w',
  del = 127,
  left,
  right,
  up,
  down,
  home,
  end,
  leftShift,
  rightShift,
  leftControl,
  rightControl,
  count
};

constexpr Key KeyOf(char lowerCaseOrDigit) { return static_cast<Key>(lowerCaseOrDigit); }

// The one pointer and the keyboard, as they stand in this frame. Positions are screen pixels from the bottom
// left. Every press and release of the pointer is seen by exactly one frame and, separately, by exactly one
// physics step, however many steps a frame holds: inside a step the pointer queries answer for that step.
class Input {
 public:
  static Vector2 PointerPosition();
  static bool PointerHeld();
  static bool PointerWentDown();
  static bool PointerWentUp();
  // Notches turned in this frame; y is positive away from the player.
  static Vector2 Wheel();

  static bool KeyHeld(Key key);
  static bool KeyWentDown(Key key);
  static bool KeyWentUp(Key key);
  // Went down, or repeats because it is held: for editing text.
  static bool KeyTyped(Key key);
  // The characters typed in this frame, in UTF-8, without control characters.
  static const std::string& TypedText();
  // Whether an on-screen keyboard is up.
  static inline bool isKeyboardVisible = false;

  // The window, or a test, reports what happened; it shows from the next frame on, in order. A press and its
  // release never show in the same frame.
  static void FeedPointerMove(Vector2 position);
  static void FeedPointerButton(bool down);
  static void FeedWheel(Vector2 notches);
  static void FeedKey(Key key, bool down);  // down again while held is a repeat
  static void FeedText(std::string_view utf8);
  // True while fed events still wait for a frame.
  static bool HasPendingEvents();

  // Forgets everything that is held or waiting.
  static void Reset();

 private:
  friend class FrameLoop;

  static void BeginFrame();
  static void BeginPhysicsStep();
  static void EndPhysicsStep();
};

}  // namespace lumen
