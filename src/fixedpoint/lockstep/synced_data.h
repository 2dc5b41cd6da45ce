#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixedpoint/lockstep/input_data.h"

// The records that lockstep peers exchange. Integers travel little-endian, and texts as 7-bit ASCII with "?"
// for any other character. Decoding a payload that ends too early throws std::out_of_range.
namespace lumen::Keelson {

using Payload = std::vector<uint8_t>;
using SyncedDataList = std::vector<std::shared_ptr<SyncedData>>;

// One player's input, stamped with its tick.
class SyncedData {
 public:
  std::shared_ptr<InputData> inputData;
  int tick = 0;
  // A prediction made here, not a real input.
  bool fake = false;
  // A real input that replaced a different prediction.
  bool dirty = false;
  // A vote of `dropFromPlayerId` to drop the owner.
  bool dropPlayer = false;
  uint8_t dropFromPlayerId = 0;

  explicit SyncedData(uint8_t ownerID = 0, int tick = 0)
      : inputData(std::make_shared<InputData>(ownerID)), tick(tick) {}

  // Wraps round, because a peer may name any tick.
  static int TickBefore(int tick) { return static_cast<int>(static_cast<uint32_t>(tick) - 1); }

  // The input and the tick, without the flags.
  std::shared_ptr<SyncedData> clone() const;
  // Compares the entries only, in any order.
  bool EqualsData(const SyncedData& other) const;
  std::string ToString() const;

  // Texts of 256 characters or more are left out. More than 255 entries throw std::length_error.
  Payload Encoded() const;
  // For one owner's records of consecutive ticks, newest first.
  static Payload Encode(const SyncedDataList& syncedData);
  static SyncedDataList Decode(const Payload& data);
};

// A player's start announcement or, with a checksum, the state of its world before a tick.
struct SyncedInfo {
  static constexpr int CHECKSUM_LENGTH = 32;

  uint8_t playerId = 0;
  int tick = 0;
  std::optional<std::string> checksum;

  static Payload Encode(const SyncedInfo& info);
  static SyncedInfo Decode(const Payload& infoBytes);
};

}  // namespace lumen::Keelson
