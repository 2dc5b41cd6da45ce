/*
 * Puts refusals and room events into words: a fixed sentence for each refusal, a one-line summary
 * for an event.
 */
#include "platform/rooms/wire/records.h"

#include <fmt/format.h>

namespace lumen::rooms {

std::string_view Describe(Refusal refusal) {
  switch (refusal) {
    // Callers recognise a missing room by this very text.
    case Refusal::noSuchRoom:
      return "Game does not exists";
    case Refusal::closed:
      return "The room is closed";
    case Refusal::full:
      return "The room is full";
    case Refusal::nameTaken:
      return "A room of that name exists already";
    case Refusal::alreadySeated:
      return "The user has a seat in that room already";
    case Refusal::noKeptSeat:
      return "The room keeps no seat for this user";
    case Refusal::overLimit:
      return "The server holds no more rooms or room data from you now";
  }
  // Reached by a number outside the enumeration, such as zero, since the refusals start at 1.
  return "The server refused";
}

std::string RoomEvent::ToString() const {
  // Shows the content's size rather than its bytes, as in "Event 7 from player 2: byte[16]".
  return fmt::format("Event {} from player {}: byte[{}]", code, sender, content.size());
}

}  // namespace lumen::rooms
