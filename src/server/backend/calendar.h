#pragma once

#include <cstdint>
#include <string>

namespace lumen::server {

inline constexpr int64_t kSecondsPerDay = 86400;

// A run of whole days, counted from 1970 in UTC.
struct Period {
  int64_t firstDay = 0;
  int64_t endDay = 0;

  // Those that hold a moment given in Unix seconds. Weeks begin on Monday.
  static Period Day(int64_t now);
  static Period Week(int64_t now);
  static Period Month(int64_t now);

  int64_t SecondsLeft(int64_t now) const { return endDay * kSecondsPerDay - now; }
};

// Year, month and day, as "2026/03/21" and "1405/01/01".
std::string GregorianDate(int64_t day);
std::string PersianDate(int64_t day);

}  // namespace lumen::server
