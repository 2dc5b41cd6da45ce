/*
 * Books a value twice, in the session's totals and in the current window. UpdateTime adds up the
 * time passed and, at the limit, moves to the next window and empties it.
 */
#include "fixedpoint/lockstep/stats.h"

#include <fmt/format.h>

namespace lumen::Keelson {

std::string CountInfo::averageFormatted() const { return fmt::format("{:.2f}", average()); }

void Stats::AddValue(std::string_view key, int64_t value) {
  CountInfo& info = counts_[std::string(key)];
  ++info.count;
  info.sum += value;
}

CountInfo Stats::GetInfo(std::string_view key) const {
  const auto found = counts_.find(key);
  return found != counts_.end() ? found->second : CountInfo();
}

void Stats::ResetCount(std::string_view key) { counts_.erase(std::string(key)); }

void CompoundStats::UpdateTime(FP time) {
  timerAcc_ += time;
  if (timerAcc_ < BUFFER_LIFETIME) return;
  bufferStats.MoveNext();
  bufferStats.Current().Clear();
  // Time beyond the limit is dropped: an accumulator at 2.5 restarts from 0, not 0.5.
  timerAcc_ = 0;
}

void CompoundStats::AddValue(std::string_view key, int64_t value) {
  bufferStats.Current().AddValue(key, value);
  globalStats.AddValue(key, value);
}

}  // namespace lumen::Keelson
