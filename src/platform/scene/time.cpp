/*
 * Advances one shared set of clocks and counters, once per frame, and answers queries from it.
 * BeginFrame adds the scaled frame time to a store of unstepped seconds, which the physics loop
 * then takes out in fixed slices: BeginPhysicsStep, the step's work, EndPhysicsStep, until
 * BeginPhysicsStep returns false. Between those two calls Delta gives the step's length instead of
 * the frame's.
 */
#include "platform/scene/time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace lumen {
namespace {

// Must stay equal to kPhysicsStep. It is a double because 0.02f is slightly off, and that error
// would add up in the sums.
constexpr double kStepSeconds = 0.02;
// Sums of frame times fall a rounding error short of the step that they should reach.
constexpr double kStepTolerance = 1e-9;
// After a stall the game does not try to catch up with more than this.
constexpr double kLongestGameFrame = 1.0 / 3;

struct TimeState {
  double now = 0;
  double realNow = 0;
  double delta = 0;
  double realDelta = 0;
  double unstepped = 0;
  int64_t frames = 0;
  int64_t steps = 0;
  bool inStep = false;
  float scale = 1;
  int targetFrameRate = 60;
  std::optional<double> simulatedStartDate;
} state;

}  // namespace

float Time::Delta() { return state.inStep ? kPhysicsStep : static_cast<float>(state.delta); }

float Time::RealDelta() { return static_cast<float>(state.realDelta); }

double Time::Now() { return state.now; }

double Time::RealNow() { return state.realNow; }

int64_t Time::FrameCount() { return state.frames; }

int64_t Time::PhysicsStepCount() { return state.steps; }

bool Time::InPhysicsStep() { return state.inStep; }

float Time::StepFraction() {
  // The tolerance can leave the store a hair below zero after a step, hence the clamp. With 0.01
  // left over the result is 0.5.
  return static_cast<float>(std::clamp(state.unstepped / kStepSeconds, 0.0, 1.0));
}

float Time::Scale() { return state.scale; }

void Time::SetScale(float scale) { state.scale = std::max(scale, 0.0f); }

int Time::TargetFrameRate() { return state.targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }

double Time::UnixNow() {
  if (state.simulatedStartDate) return *state.simulatedStartDate + state.realNow;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int Time::UtcOffset() {
  if (state.simulatedStartDate) return 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

void Time::SimulateDate(std::optional<double> unixNow) {
  // Stores the date at which RealNow was 0: simulating 1000 at RealNow 5 keeps 995, so two seconds
  // later UnixNow gives 1002.
  state.simulatedStartDate = unixNow ? std::optional(*unixNow - state.realNow) : std::nullopt;
}

void Time::BeginFrame(double realSeconds) {
  ++state.frames;
  state.realDelta = realSeconds;
  state.realNow += realSeconds;
  // The cap comes before the scale: a stall of 1 s at scale 2 yields 2/3 of a game second, or 33
  // steps. The real clocks above take the full second.
  state.delta = std::min(realSeconds, kLongestGameFrame) * state.scale;
  state.now += state.delta;
  state.unstepped += state.delta;
}

bool Time::BeginPhysicsStep() {
  if (state.unstepped + kStepTolerance < kStepSeconds) return false;
  state.unstepped -= kStepSeconds;
  ++state.steps;
  state.inStep = true;
  return true;
}

void Time::EndPhysicsStep() { state.inStep = false; }

// Also puts back scale 1 and 60 frames per second, and drops a simulated date.
void Time::Reset() { state = {}; }

}  // namespace lumen
