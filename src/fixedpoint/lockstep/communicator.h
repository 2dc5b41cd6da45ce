#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "fixedpoint/lockstep/synced_data.h"

namespace lumen::Keelson {

// `sender` is the player whom the transport vouches for. Throws to refuse the event.
using OnEventReceived = std::function<void(uint8_t eventCode, const Payload& content, int sender)>;

// How a lockstep session reaches its peers.
class ICommunicator {
 public:
  // Player ids; none means all the others. The sender never gets a copy, even when it is listed.
  using Receivers = std::optional<std::vector<int>>;

  virtual ~ICommunicator() = default;
  virtual int RoundTripTime() const = 0;
  virtual void OpRaiseEvent(uint8_t eventCode, const Payload& message, bool reliable,
                            const Receivers& toPlayers) = 0;
  // Replaces the earlier listener.
  virtual void AddEventListener(OnEventReceived onEventReceived) = 0;
};

}  // namespace lumen::Keelson
