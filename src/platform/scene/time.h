#pragma once

#include <cstdint>
#include <optional>

namespace lumen {

// Time as the frame loop has counted it. Nothing here reads a clock of its own, but for the date, which a
// test can simulate too; so whoever calls FrameLoop::RunFrame decides how fast time passes.
class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  // Game seconds of this frame; inside a physics step, the step's length.
  static float Delta();
  // Real seconds of this frame, whatever the scale.
  static float RealDelta();
  // Game seconds since the start. They follow the scale, and skip most of a very long frame.
  static double Now();
  // Real seconds since the start, as of the beginning of this frame.
  static double RealNow();

  static int64_t FrameCount();
  static int64_t PhysicsStepCount();
  static bool InPhysicsStep();
  // How far the frame has come from the last physics step to the next, in 0..1. Only for drawing.
  static float StepFraction();

  static float Scale();
  static void SetScale(float scale);

  // What the game asks of the window's loop.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Seconds since 1970, UTC.
  static double UnixNow();
  // Seconds that local time is ahead of UTC; 0 while the date is simulated.
  static int UtcOffset();
  // From now on the date is this one and moves with RealNow. Nothing returns to the system's clock.
  static void SimulateDate(std::optional<double> unixNow);

 private:
  friend class FrameLoop;

  static void BeginFrame(double realSeconds);
  // Starts the next physics step if one is due.
  static bool BeginPhysicsStep();
  static void EndPhysicsStep();
  static void Reset();
};

}  // namespace lumen
