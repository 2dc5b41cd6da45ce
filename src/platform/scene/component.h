#pragma once

#include <cstdint>

#include "platform/core/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace lumen {

// A piece of behaviour on a scene object. Make one with SceneObject::Add. Its constructor cannot reach the
// object yet; set up in OnCreate.
//
// A component is live while it is enabled and its object is active in the hierarchy. Live components get
// their calls in scene order. What a call throws is logged, and the frame goes on.
class Component : public Referable {
 public:
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsLive() const { return live_; }

  // Runs the routine's first step at once. Hiding the object stops the routine; disabling the component does
  // not. On a hidden object it logs an error and returns an unset handle.
  RoutineHandle Start(Routine routine);
  void StopAllRoutines();

  // Removes this component alone, at the end of the frame.
  void Destroy();

 protected:
  // Once, also when disabled or hidden: at the end of the enclosing Scene::Build, or else when added.
  virtual void OnCreate() {}
  // Whenever the component becomes live, and stops being so.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the first physics step or frame update in which the component is live.
  virtual void OnStart() {}
  virtual void OnFocus(bool /*hasFocus*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  virtual void OnDestroy() {}

 private:
  friend class FrameLoop;
  friend class Scene;
  friend class SceneObject;

  // The calls of every step and frame. A class overrides those that it needs, and cannot call these: each
  // notes that the component's class leaves it empty, so that the frame loop calls it no more.
  virtual void OnPhysicsStep() { NoteEmpty(kPhysicsStepCall); }
  virtual void OnFrame() { NoteEmpty(kFrameCall); }
  // After the frame updates and the routines.
  virtual void OnLateFrame() { NoteEmpty(kLateFrameCall); }
  virtual void OnDebugGui() { NoteEmpty(kDebugGuiCall); }

  enum : std::uint8_t { kPhysicsStepCall = 1, kFrameCall = 2, kLateFrameCall = 4, kDebugGuiCall = 8 };
  void NoteEmpty(std::uint8_t call) {
    emptyCalls_ |= call;
    ++emptyCallsNoted_;
  }
  static inline std::uint64_t emptyCallsNoted_ = 0;

  template <class... Args>
  void Call(void (Component::*callback)(Args...), Args... args) {
    try {
      (this->*callback)(args...);
    } catch (...) {
      LogFailure();
    }
  }
  void LogFailure() const;

  void Create();
  void RefreshLiveness();
  void Retire();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool retired_ = false;
  bool mayHaveRoutines_ = false;
  std::uint8_t emptyCalls_ = 0;
};

}  // namespace lumen
