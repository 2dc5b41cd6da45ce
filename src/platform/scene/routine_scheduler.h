#pragma once

#include "platform/scene/routine.h"

namespace lumen {

// Keeps the started routines and resumes them, in the order of their starts. Only the scene layer calls it.
class RoutineScheduler {
 public:
  enum class Moment { physicsStep, frame, endOfFrame };

  // Runs the first step at once.
  static RoutineHandle Start(const Component& owner, Routine routine);
  static void StopAll(const Component& owner);
  static void ResumeDue(Moment moment);
};

}  // namespace lumen
