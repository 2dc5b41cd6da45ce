#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.h"

namespace lumen {

class Component;

// Runs one frame of the scene at a time, in this order:
//
//   posted work, onInput                                  input and network
//   for each whole step that is due:
//     onBeforePhysicsStep, OnPhysicsStep, routines waiting for the step,
//     float bodies and their triggers, onAfterPhysicsStep
//   OnFrame, routines, OnLateFrame, OnDebugGui
//   onLayout, onDraw
//   end-of-frame routines, onFrameEnd, destruction, scene loads
//
// The events are where the rest of the platform joins in. Whatever any of this throws is logged.
class FrameLoop {
 public:
  static inline Event<> onInput;
  static inline Event<> onBeforePhysicsStep;
  static inline Event<> onAfterPhysicsStep;
  static inline Event<> onLayout;
  static inline Event<> onDraw;
  static inline Event<> onFrameEnd;

  // `realSeconds` have passed since the previous frame.
  static void RunFrame(double realSeconds);

  // Hands work to the main thread, for the beginning of the next frame. Any thread may call it.
  static void Post(std::function<void()> work);

  // Call the live components.
  static void NotifyFocus(bool hasFocus);
  static void NotifyPause(bool paused);
  static void NotifyQuit();

  // Empties the scene, drops posted work and input, and sets time back to zero. The events keep their
  // listeners.
  static void Reset();

  // Starts the live components that have not started yet. Each frame does so before each of its calls; code
  // that builds objects may do so at once, so that their starts come before what it does with them next.
  static void StartNewComponents();

 private:
  static void RunPhysicsStep();
  static void RunDebugGui();

  template <class... Args>
  static void CallLive(void (Component::*callback)(Args...), Args... args);
  static void CallStarted(void (Component::*callback)(), std::uint8_t call);
  // The live components that a call of every step or frame reaches, in scene order.
  static std::shared_ptr<const std::vector<Component*>> Reached(std::uint8_t call);
};

}  // namespace lumen
