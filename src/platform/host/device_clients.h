#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The smaller services that a phone offers a game. Their answers come on the main thread, never inside the
// causing call.
namespace lumen {

// The analytics service that follows play and the flow of currencies.
class PlayAnalyticsClient {
 public:
  enum class Flow { source, sink };

  virtual ~PlayAnalyticsClient() = default;

  virtual void Initialize() = 0;
  virtual void SetCustomId(const std::string& id) = 0;
  virtual void DesignEvent(const std::string& id) = 0;
  virtual void ResourceEvent(Flow flow, const std::string& currency, float amount,
                             const std::string& itemType, const std::string& itemId) = 0;
  virtual void AdEvent(const std::string& action, const std::string& adType, const std::string& network,
                       const std::string& placement) = 0;
};

// The analytics that come with push messaging.
class PushAnalyticsClient {
 public:
  virtual ~PushAnalyticsClient() = default;

  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const std::string& key, const std::string& value) = 0;
};

// The platform's games service.
class SignInClient {
 public:
  enum class Status { success, canceled, internalError };

  virtual ~SignInClient() = default;

  virtual void EnableDebugLog() = 0;
  virtual void Authenticate(std::function<void(Status)> onAnswer) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual void IncrementAchievement(const std::string& id, int steps) = 0;
};

// The store's in-app review prompt.
class ReviewClient {
 public:
  // The error code is absent on success.
  using Callback = std::function<void(std::optional<std::string> errorCode)>;

  virtual ~ReviewClient() = default;

  virtual void RequestFlow(Callback onAnswer) = 0;
  // Shows the flow that the last request prepared.
  virtual void LaunchFlow(Callback onDone) = 0;
};

class Vibrator {
 public:
  virtual ~Vibrator() = default;

  virtual void Vibrate() = 0;
};

// Static methods of the classes in the phone's native application layer.
class NativeLayer {
 public:
  // Stands for the application's current activity.
  struct Activity {
    bool operator==(const Activity&) const = default;
  };
  using Value = std::variant<std::monostate, Activity, bool, std::int32_t, std::int64_t, std::string>;

  virtual ~NativeLayer() = default;

  virtual Value CallStatic(const std::string& className, const std::string& method,
                           const std::vector<Value>& arguments) = 0;
};

}  // namespace lumen
