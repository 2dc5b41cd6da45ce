#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

// Deferred calls. Each is a routine of `host`: it ends without its callback when the host's object is
// deactivated or destroyed, or when its handle is stopped. Times are real seconds.
//
//   c_wait = MonoExtentions::Wait(this, 1.5f, [this] { Hide(); });
namespace lumen::Velora::MonoExtentions {

// On an inactive object these two start nothing, silently.
RoutineHandle Wait(const Ref<Component>& host, float time, std::function<void()> onDone);
// Reports the elapsed time once a frame, the first time inside this call; the last report may exceed `time`.
RoutineHandle Timer(const Ref<Component>& host, float time, std::function<void(float)> progress,
                    std::function<void()> onDone);

// On an inactive object the others start nothing and log an error.
RoutineHandle Wait(const Ref<Component>& host, float time, std::any delivery,
                   std::function<void(const std::any&)> onDone);
// Tests `func` once a frame, never inside this call.
RoutineHandle Until(const Ref<Component>& host, std::function<bool()> func, std::function<void()> onResult);
// Calls `update` inside this call and then every `rate` seconds.
RoutineHandle Update(const Ref<Component>& host, float rate, std::function<void()> update);
Routine Update(float rate, std::function<void()> update);
// Despite its name, calls back at the end of this frame.
RoutineHandle WaitForNextFrame(const Ref<Component>& host, std::function<void()> onDone);

// Logs one line: each text followed by two spaces.
void print(const std::vector<std::string>& par);

}  // namespace lumen::Velora::MonoExtentions

namespace lumen {
namespace MonoExtentions = Velora::MonoExtentions;
}
