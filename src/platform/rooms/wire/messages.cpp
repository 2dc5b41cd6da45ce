/*
 * Turns requests and notices into frames and back. `Encode` packs the variant's index and the held
 * message's fields as an array of two, and `Decode` unpacks that within the limits of its
 * direction before `ReadFields` picks the message type. `EncodeRoomList` writes the same layout by
 * hand, so it has to change along with `RoomList`.
 */
#include "platform/rooms/wire/messages.h"

namespace lumen::rooms::wire {
namespace {

template <class Message>
Bytes Encode(const Message& message) {
  Value::Array envelope;
  envelope.emplace_back(static_cast<std::int32_t>(message.index()));
  envelope.push_back(std::visit([](const auto& held) { return ToValue(held); }, message));
  Bytes frame;
  Pack(Value(std::move(envelope)), frame);
  return frame;
}

// Counts `kKind` up at compile time until it meets the received kind: for a request of kind 2 it
// passes `Hello` and `Ping` and reads a `JoinLobby`. Past the last alternative there is nothing to
// read.
template <class Message, std::size_t kKind = 0>
std::optional<Message> ReadFields(std::size_t kind, const Value& fields) {
  if constexpr (kKind == std::variant_size_v<Message>) {
    return std::nullopt;
  } else {
    if (kind != kKind) return ReadFields<Message, kKind + 1>(kind, fields);
    std::variant_alternative_t<kKind, Message> message;
    if (!FromValue(fields, message)) return std::nullopt;
    return std::optional<Message>(std::in_place, std::move(message));
  }
}

template <class Message>
std::optional<Message> Decode(std::span<const std::uint8_t> frame, const Limits& limits) {
  const std::optional<Value> value = Unpack(frame, limits);
  const auto* envelope = value ? value->As<Value::Array>() : nullptr;
  std::int32_t kind = 0;
  if (!envelope || envelope->size() != 2 || !FromValue(envelope->front(), kind)) return std::nullopt;
  // A negative kind becomes a huge unsigned number here, matches no alternative and yields
  // nothing.
  return ReadFields<Message>(static_cast<std::size_t>(kind), envelope->back());
}

}  // namespace

Bytes EncodeRequest(const Request& request) { return Encode(request); }

Bytes EncodeNotice(const Notice& notice) { return Encode(notice); }

Bytes EncodeRoomList(std::span<const Bytes* const> packedRooms) {
  std::size_t size = 16;
  for (const Bytes* room : packedRooms) size += room->size();
  Bytes frame;
  frame.reserve(size);
  PackArrayStart(2, frame);
  Pack(Value(static_cast<std::int32_t>(Notice(RoomList()).index())), frame);
  // `RoomList` has one field, hence an array of one that holds the array of rooms.
  PackArrayStart(1, frame);
  PackArrayStart(packedRooms.size(), frame);
  for (const Bytes* room : packedRooms) frame.insert(frame.end(), room->begin(), room->end());
  return frame;
}

std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame) {
  return Decode<Request>(frame, kRequestLimits);
}

std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> frame) {
  return Decode<Notice>(frame, kNoticeLimits);
}

}  // namespace lumen::rooms::wire
