/*
 * Answers at once when the pause is over, and otherwise through a single waiting routine that runs
 * the newest stored answer.
 */
#include "servicelib/paced_answer.h"

#include <utility>

#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"

namespace lumen {

void PacedAnswer::Ask(const Ref<Component>& host, std::function<void()> answer) {
  answer_ = std::move(answer);
  const double due = givenAt_ + pause_;
  if (Time::RealNow() >= due) {
    owed_.Stop();
    return Give();
  }
  if (!owed_.IsRunning())
    owed_ = MonoExtentions::Until(
        host, [due] { return Time::RealNow() >= due; }, [this] { Give(); });
}

void PacedAnswer::Give() {
  givenAt_ = Time::RealNow();
  // Emptying the member before the call keeps whatever the answer stores by calling `Ask` again.
  std::exchange(answer_, nullptr)();
}

}  // namespace lumen
