#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace lumen {

struct PushNotification {
  std::string title;
  std::string body;
  std::optional<std::string> androidChannelId;
};

struct PushMessage {
  std::optional<PushNotification> notification;
  std::string from;
  std::optional<std::string> link;
  std::map<std::string, std::string> data;
};

// How an asynchronous operation of the push client ended.
struct PushTask {
  enum class Status { running, completed, canceled, failed };
  struct Error {
    std::optional<std::string> messagingCode;
    std::string text;
  };

  Status status = Status::completed;
  std::vector<Error> errors;
  std::string result;
};

// The device's push messaging. Answers and events come on the main thread, never inside the causing call.
class PushClient {
 public:
  enum class DependencyStatus { available, unavailableDisabled, unavailableOther };
  using TaskCallback = std::function<void(const PushTask&)>;

  virtual ~PushClient() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
  virtual bool RegistersTokenOnInit() const = 0;
  virtual void SetRegistersTokenOnInit(bool enabled) = 0;
  virtual void Subscribe(const std::string& topic, TaskCallback onDone) = 0;
  virtual void RequestPermission(TaskCallback onDone) = 0;
  // The token is the task's result.
  virtual void FetchToken(TaskCallback onDone) = 0;

  // Called before each frame.
  virtual void Poll() {}

  Event<const PushMessage&> onMessage;
  Event<const std::string&> onToken;
};

}  // namespace lumen
