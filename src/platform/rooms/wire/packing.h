#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/rooms/wire/value.h"

namespace lumen::rooms::wire {

// What one end is prepared to read in a single frame.
struct Limits {
  std::size_t bytes;
  std::size_t values;
  int depth;
};

// Appends the value as MessagePack. Vectors and rotations are extension types holding big-endian floats.
void Pack(const Value& value, Bytes& out);
std::size_t PackedSize(const Value& value);
// Appends what begins an array of that many values; the values follow, packed.
void PackArrayStart(std::size_t length, Bytes& out);

// Nothing unless the bytes are exactly one value, in the forms that `Pack` writes and within the limits.
std::optional<Value> Unpack(std::span<const std::uint8_t> bytes, const Limits& limits);

}  // namespace lumen::rooms::wire
