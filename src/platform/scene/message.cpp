/*
 * Finds a message's method by name in each receiver and calls it.
 */
#include "platform/scene/message.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace lumen {

void MessageReceiver::Send(SceneObject& object, std::string_view method, const std::any& value) {
  // The list is a copy, so a called method may add components.
  for (MessageReceiver* receiver : object.GetAll<MessageReceiver>()) {
    const auto found = receiver->methods_.find(method);
    if (found != receiver->methods_.end())
      Guarded(fmt::format("The message \"{}\" to {}", method, object.name), [&] { found->second(value); });
  }
}

}  // namespace lumen
