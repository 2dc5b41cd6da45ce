#pragma once

#include "fixedpoint/lockstep/communicator.h"
#include "platform/rooms/listener.h"

namespace lumen::Keelson {

// Carries a session's events through the room service, where a player's id is its actor number. What is sent
// outside a room is lost; an event that the listener refuses is logged and dropped.
class RoomCommunicator final : public ICommunicator, private rooms::Listener {
 public:
  explicit RoomCommunicator(rooms::Client& connection);

  // In milliseconds.
  int RoundTripTime() const override;
  // The room service sends everything reliably.
  void OpRaiseEvent(uint8_t eventCode, const Payload& message, bool reliable,
                    const Receivers& toPlayers) override;
  void AddEventListener(OnEventReceived onEventReceived) override;

 private:
  void OnRoomEvent(const rooms::RoomEvent& event) override;

  rooms::Client& connection_;
  OnEventReceived listener_;
};

}  // namespace lumen::Keelson
