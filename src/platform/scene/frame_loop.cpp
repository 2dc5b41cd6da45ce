/*
 * Runs one frame in a fixed order: starts and posted work, physics steps, frame updates, routines,
 * late updates, drawing, and last the pending destruction and loads. The calls walk shared
 * snapshots of the scene's live components, and check each component again just before calling it,
 * because an earlier call may have changed it. Work from elsewhere comes in through `Post` and
 * waits in a locked list for the next frame to take it.
 */
#include "platform/scene/frame_loop.h"

#include <array>
#include <bit>
#include <mutex>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics_pass.h"
#include "platform/render/debug_gui.h"
#include "platform/scene/component.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

using Moment = RoutineScheduler::Moment;

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

// Empties the list under the lock but leaves the work to run outside it, so posted work can itself
// call `Post` without a deadlock. What it posts runs in the next frame.
std::vector<std::function<void()>> TakePosted() {
  const std::lock_guard lock(postedMutex);
  return std::exchange(posted, {});
}

}  // namespace

template <class... Args>
void FrameLoop::CallLive(void (Component::*callback)(Args...), Args... args) {
  for (const auto components = Scene::LiveComponents(); Component * component : *components) {
    if (component->live_) component->Call(callback, args...);
  }
}

void FrameLoop::CallStarted(void (Component::*callback)(), std::uint8_t call) {
  StartNewComponents();
  for (const auto components = Reached(call); Component * component : *components) {
    // A component that went live during this pass has not had its `OnStart` yet, so it is passed
    // over until the next `StartNewComponents`.
    if (component->live_ && component->started_ && !(component->emptyCalls_ & call))
      component->Call(callback);
  }
}

// Taken again from the scene's live components when they change, or when a component has been found to leave
// a call empty, so that a frame goes only through the components that do something in it.
std::shared_ptr<const std::vector<Component*>> FrameLoop::Reached(std::uint8_t call) {
  struct Callees {
    std::shared_ptr<const std::vector<Component*>> live;
    std::uint64_t emptyCallsNoted = 0;
    std::shared_ptr<const std::vector<Component*>> reached;
  };
  static std::array<Callees, 8> forCall;
  // `call` must be a single bit, whose position is the index: `kLateFrameCall` is 4 and uses slot
  // 2.
  Callees& callees = forCall[std::countr_zero(call)];
  std::shared_ptr<const std::vector<Component*>> live = Scene::LiveComponents();
  // Comparing pointers is enough, because `callees.live` keeps the old list alive and a new one
  // cannot take its address.
  if (callees.live != live || callees.emptyCallsNoted != Component::emptyCallsNoted_) {
    std::vector<Component*> reached;
    for (Component* component : *live) {
      if (!(component->emptyCalls_ & call)) reached.push_back(component);
    }
    callees = {std::move(live), Component::emptyCallsNoted_,
               std::make_shared<const std::vector<Component*>>(std::move(reached))};
  }
  return callees.reached;
}

void FrameLoop::StartNewComponents() {
  static uint64_t startedRevision = 0;
  // A start may show or add further components, and they start before the frame goes on.
  while (std::exchange(startedRevision, Scene::Revision()) != Scene::Revision()) {
    bool startedAny = false;
    for (const auto components = Scene::LiveComponents(); Component * component : *components) {
      // Marked before the call, so `OnStart` runs once even if it throws, and does not run again
      // when the component is disabled and enabled later.
      if (!component->live_ || std::exchange(component->started_, true)) continue;
      component->Call(&Component::OnStart);
      startedAny = true;
    }
    if (!startedAny) return;
  }
}

void FrameLoop::RunPhysicsStep() {
  onBeforePhysicsStep.RaiseGuarded("Before a physics step");
  CallStarted(&Component::OnPhysicsStep, Component::kPhysicsStepCall);
  RoutineScheduler::ResumeDue(Moment::physicsStep);
  Guarded("Float physics", PhysicsPass::Run);
  onAfterPhysicsStep.RaiseGuarded("After a physics step");
}

void FrameLoop::RunFrame(double realSeconds) {
  Time::BeginFrame(realSeconds);
  Input::BeginFrame();
  StartNewComponents();
  for (const auto& work : TakePosted()) Guarded("Posted work", work);
  onInput.RaiseGuarded("Input");

  // Runs as many steps as `Time` grants this frame, each with its own bracket of input.
  while (Time::BeginPhysicsStep()) {
    Input::BeginPhysicsStep();
    RunPhysicsStep();
    Input::EndPhysicsStep();
    Time::EndPhysicsStep();
  }

  CallStarted(&Component::OnFrame, Component::kFrameCall);
  // Routines resume between the two updates, so `OnLateFrame` sees what both `OnFrame` and the
  // routines did.
  RoutineScheduler::ResumeDue(Moment::frame);
  CallStarted(&Component::OnLateFrame, Component::kLateFrameCall);
  DebugGui::RunFrame(RunDebugGui);

  onLayout.RaiseGuarded("Layout");
  onDraw.RaiseGuarded("Drawing");

  RoutineScheduler::ResumeDue(Moment::endOfFrame);
  onFrameEnd.RaiseGuarded("The end of the frame");
  // Comes after the frame's last calls, when none of the loops above still holds pointers to
  // components.
  Scene::DestroyPending();
  Scene::FinishLoads();
}

void FrameLoop::Post(std::function<void()> work) {
  const std::lock_guard lock(postedMutex);
  posted.push_back(std::move(work));
}

void FrameLoop::NotifyFocus(bool hasFocus) { CallLive(&Component::OnFocus, hasFocus); }

void FrameLoop::NotifyPause(bool paused) { CallLive(&Component::OnPause, paused); }

void FrameLoop::NotifyQuit() { CallLive(&Component::OnQuit); }

void FrameLoop::RunDebugGui() { CallStarted(&Component::OnDebugGui, Component::kDebugGuiCall); }

void FrameLoop::Reset() {
  Scene::Clear();
  // Drops the waiting work without running it. Coming after `Scene::Clear`, it also drops whatever
  // was posted during the clearing.
  TakePosted();
  Time::Reset();
  Input::Reset();
  DebugGui::Reset();
}

}  // namespace lumen
