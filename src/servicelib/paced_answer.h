#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace lumen {

// An answer to a question that a peer may ask again and again, given at most once a pause, so that a peer
// who floods the question makes this phone send no more than that. A question that comes sooner is owed one
// answer at the end of the pause, whichever of the questions since it answers; it is built then, and so says
// what stands at that moment. A question in the frame that an owed answer falls due is answered by it.
class PacedAnswer {
 public:
  // Seconds of the platform's real time.
  explicit PacedAnswer(double pause) : pause_(pause) {}

  // `answer` runs now, or later on a routine of `host`: the component that holds this, whose routines end
  // with it.
  void Ask(const Ref<Component>& host, std::function<void()> answer);

 private:
  void Give();

  double pause_;
  double givenAt_ = -1e9;
  std::function<void()> answer_;
  RoutineHandle owed_;
};

}  // namespace lumen
