#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "servicelib/pairs.h"
#include "services/request_type.h"
#include "services/respond.h"

namespace lumen {

struct HttpResponse;
class HttpTransfer;

// Requests are joined by the identity of their list, so it is shared rather than copied.
using SharedPairs = std::shared_ptr<const Pairs>;

// The transport to the backend: encrypts a request, sends it, and calls back with the decrypted reply.
// Only the HTTP status decides between success and failure. The local failures are "403" (a value is absent),
// "408" (time-out), "500" (network failure, or the request could not be started) and "400" (the reply was
// unreadable or a completion callback threw, so a caller can get both callbacks).
class Post : public Component {
 public:
  using Respond = lumen::Respond;

  // Without pairs the request is a GET. A failure to start is reported inside this call, and gives no handle.
  // A request of the same type with the very same list as a running one joins that one.
  static RoutineHandle Request(RequestType requestType, RespondCallback onComplete, RespondCallback onError,
                               const SharedPairs& pairs);
  // Ends every running request at once; none of their callbacks runs.
  static void Flush();
  // When the oldest request that is still waiting for its answer was sent, in real seconds; nothing when none
  // waits.
  static std::optional<double> OldestWaitingSince();
  // Waits in game time.
  static Routine Timeout(float seconds, std::function<void()> onTimeout);

  static inline Ref<Post> instance;

 private:
  // One running request and everybody who waits for it.
  struct Job {
    RequestType requestType{};
    RoutineHandle coroutine{};
    SharedPairs data{};
    Event<const Respond&> onComplete{};
    Event<const Respond&> onError{};
    bool isAnswered = false;  // Too late to join.
    double sentAt = 0;
  };

  std::shared_ptr<Job> FindJob(RequestType requestType, const SharedPairs& pairs);
  void StartJob(const std::shared_ptr<Job>& job);
  static Routine WWW(std::shared_ptr<Job> job, std::shared_ptr<HttpTransfer> transfer);
  static void Report(const Job& job, const HttpResponse& response);
  static void Succeed(const Job& job, const Respond& respond);
  static void Fail(const Job& job, const Respond& respond);

  // A job is owned by its routine, so stopping that also ends the job.
  std::vector<std::weak_ptr<Job>> jobs;
};

}  // namespace lumen
