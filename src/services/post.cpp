#include "services/post.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/http/http_client.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "servicelib/crypt.h"
#include "servicelib/json_utills.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"

namespace lumen {
namespace {

constexpr std::string_view logTag = "API : Post = ";

Respond LocalFailure(std::string code, std::string message) {
  return {.data = std::move(message),
          .redirect_uri = "",
          .response_type = std::move(code),
          .scope = "",
          .token = ""};
}

std::optional<Respond> FindAbsentValue(const Pairs& pairs) {
  const auto absent = std::ranges::find_if(pairs, [](const Pair& pair) { return !pair.value.Text(); });
  if (absent == pairs.end()) return std::nullopt;
  return Respond{.data = absent->key + " : Value cannot be null", .response_type = "403"};
}

HttpRequest BuildRequest(RequestType type, const Pairs& pairs) {
  const ServicesSetting& setting = Services::setting();
  HttpRequest request{.url = setting.GetApiLink(type), .timeout = std::trunc(setting.timeout)};
  if (!pairs.empty()) {
    request.method = HttpMethod::put;
    request.body = Crypt::Encrypt(JsonUtills::ToJson(pairs), setting.cryptKey);
  }
  // An older save that arrived later would undo a newer one.
  if (type == RequestType::setUserProfile) request.queue = EnumName(type);
  return request;
}

Respond ReadBody(const HttpResponse& response) {
  return Respond::FromJson(Crypt::Decrypt(response.body, Services::setting().cryptKey));
}

Respond ReadFailure(const HttpResponse& response) {
  Log::Info("www error: {}  {}  {}  {}", StringExtentions::Red(Trim(response.error)),
            BoolText(response.IsStatusError()), BoolText(response.isNetworkError), response.status);
  if (response.error == HttpResponse::kTimeoutError) return LocalFailure("408", response.error);
  if (response.isNetworkError) return LocalFailure("500", "server not responding");
  return response.body.empty() ? Respond{} : ReadBody(response);
}

std::string LogLine(RequestType type, const Respond& respond) {
  return std::string(logTag) + EnumName(type) + " => " + respond.ToMaskedString();
}

}  // namespace

RoutineHandle Post::Request(RequestType requestType, RespondCallback onComplete, RespondCallback onError,
                            const SharedPairs& pairs) {
  if (!instance) instance = Scene::Add("Post").Add<Post>();
  const std::shared_ptr<Job> running = instance->FindJob(requestType, pairs);
  const auto job = running ? running : std::make_shared<Job>(Job{.requestType = requestType, .data = pairs});
  job->onComplete.Add(std::move(onComplete));
  job->onError.Add(std::move(onError));
  if (!running) instance->StartJob(job);
  return job->coroutine;
}

void Post::Flush() {
  const Ref<Post> flushed = std::exchange(instance, nullptr);
  if (!flushed) return;
  flushed->StopAllRoutines();
  flushed->object().Destroy();
}

std::optional<double> Post::OldestWaitingSince() {
  if (!instance) return std::nullopt;
  std::optional<double> oldest;
  for (const std::weak_ptr<Job>& entry : instance->jobs) {
    const std::shared_ptr<Job> job = entry.lock();
    if (job && !job->isAnswered && (!oldest || job->sentAt < *oldest)) oldest = job->sentAt;
  }
  return oldest;
}

Routine Post::Timeout(float seconds, std::function<void()> onTimeout) {
  co_await WaitSeconds(seconds);
  onTimeout();
}

std::shared_ptr<Post::Job> Post::FindJob(RequestType requestType, const SharedPairs& pairs) {
  std::erase_if(jobs, [](const std::weak_ptr<Job>& job) { return job.expired() || job.lock()->isAnswered; });
  for (const std::weak_ptr<Job>& entry : jobs) {
    const std::shared_ptr<Job> job = entry.lock();
    if (job->requestType == requestType && job->data == pairs) return job;
  }
  return nullptr;
}

void Post::StartJob(const std::shared_ptr<Job>& job) {
  if (const std::optional<Respond> refusal = FindAbsentValue(*job->data)) return Fail(*job, *refusal);
  try {
    job->sentAt = Time::RealNow();
    job->coroutine = Start(WWW(job, HttpClient::Send(BuildRequest(job->requestType, *job->data))));
    jobs.push_back(job);
  } catch (const std::exception& failure) {
    Log::CurrentException("Starting a request");
    Fail(*job, LocalFailure("500", failure.what()));
  }
}

Routine Post::WWW(std::shared_ptr<Job> job, std::shared_ptr<HttpTransfer> transfer) {
  while (!transfer->IsDone()) co_await NextFrame();
  job->isAnswered = true;
  Report(*job, transfer->Response());
}

void Post::Report(const Job& job, const HttpResponse& response) {
  try {
    if (response.IsError()) {
      Fail(job, ReadFailure(response));
    } else {
      Succeed(job, ReadBody(response));
    }
  } catch (const std::exception& failure) {
    const std::string reason = MaskTokens(failure.what());
    Log::Write(LogLevel::exception, "Handling the reply to " + EnumName(job.requestType) + ": " + reason);
    Fail(job, LocalFailure("400", reason));
  }
}

void Post::Succeed(const Job& job, const Respond& respond) {
  if (Services::setting().IsLog(ServicesSetting::LogLevel::results))
    Log::Info(LogLine(job.requestType, respond));
  job.onComplete(respond);
}

void Post::Fail(const Job& job, const Respond& respond) {
  if (Services::setting().IsLog(ServicesSetting::LogLevel::errors))
    Log::Error(LogLine(job.requestType, respond));
  job.onError.RaiseGuarded("A request's error callback", respond);
}

}  // namespace lumen
