#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fixedpoint/lockstep/generic_buffer_window.h"
#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {

// The counters that a session keeps.
namespace counters {
inline constexpr std::string_view kPing = "ping";
inline constexpr std::string_view kSimulatedFrames = "simulated_frames";
inline constexpr std::string_view kMissedFrames = "missed_frames";
inline constexpr std::string_view kPanic = "panic";
inline constexpr std::string_view kRollback = "rollback";
}  // namespace counters

// How often something was counted, and the sum of its values.
struct CountInfo {
  int64_t sum = 0;
  int64_t count = 0;

  float average() const { return count == 0 ? 0 : static_cast<float>(sum) / static_cast<float>(count); }
  // With two decimals.
  std::string averageFormatted() const;
};

// Counters by name. One that was never counted reads as zeros.
class Stats {
 public:
  void Increment(std::string_view key) { AddValue(key, 0); }
  void AddValue(std::string_view key, int64_t value);
  CountInfo GetInfo(std::string_view key) const;
  void ResetCount(std::string_view key);
  void Clear() { counts_.clear(); }

 private:
  std::map<std::string, CountInfo, std::less<>> counts_;
};

// The counters of a whole session, and those of its last few stretches of two seconds.
class CompoundStats {
 public:
  static constexpr int BUFFER_LIFETIME = 2;
  static constexpr int BUFFER_WINDOW = 10;

  Stats globalStats;
  GenericBufferWindow<Stats> bufferStats{BUFFER_WINDOW};

  void UpdateTime(FP time);
  void Increment(std::string_view key) { AddValue(key, 0); }
  void AddValue(std::string_view key, int64_t value);

 private:
  FP timerAcc_;
};

}  // namespace lumen::Keelson
