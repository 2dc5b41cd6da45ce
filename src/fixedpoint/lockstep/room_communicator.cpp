/*
 * Connects a session to the room service in both directions. The constructor registers the object
 * as a listener, and each room event then goes to the one stored callback, whose exceptions stop
 * here.
 */
#include "fixedpoint/lockstep/room_communicator.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/rooms/client.h"

namespace lumen::Keelson {

// The client is held by reference and has to outlive this object.
RoomCommunicator::RoomCommunicator(rooms::Client& connection) : connection_(connection) {
  connection_.AddListener(*this);
}

int RoomCommunicator::RoundTripTime() const { return connection_.RoundTripTime(); }

void RoomCommunicator::OpRaiseEvent(uint8_t eventCode, const Payload& message, bool,
                                    const Receivers& toPlayers) {
  if (connection_.InRoom()) connection_.RaiseEvent(eventCode, message, toPlayers);
}

void RoomCommunicator::AddEventListener(OnEventReceived onEventReceived) {
  // Replaces the earlier callback; there is one at a time.
  listener_ = std::move(onEventReceived);
}

void RoomCommunicator::OnRoomEvent(const rooms::RoomEvent& event) {
  // A copy, because the event may end the session that owns this communicator.
  const OnEventReceived listener = listener_;
  try {
    // Events may arrive before a callback has been set.
    if (listener) listener(event.code, event.content, event.sender);
  } catch (const std::exception& error) {
    Log::Warning(
        fmt::format("Dropped lockstep event {} of player {}: {}", event.code, event.sender, error.what()));
  }
}

}  // namespace lumen::Keelson
