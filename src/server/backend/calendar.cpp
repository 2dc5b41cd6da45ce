/*
 * Converts Unix seconds into runs of whole UTC days, and day numbers into Gregorian and Persian
 * date text. Day numbers count from 1970, and a period's end day is the first day after it, so
 * neighbouring periods share no day.
 */
#include "server/backend/calendar.h"

#include <fmt/format.h>

#include <chrono>

namespace lumen::server {
namespace {

std::chrono::year_month_day DateOf(int64_t day) { return std::chrono::sys_days(std::chrono::days(day)); }

int64_t FirstDayOf(std::chrono::year_month month) {
  return std::chrono::sys_days(month / 1).time_since_epoch().count();
}

std::string DateText(int64_t year, int64_t month, int64_t day) {
  return fmt::format("{}/{:02}/{:02}", year, month, day);
}

// Eight years in 33 are leap years.
int PersianYearLength(int year) { return (25 * year + 11) % 33 < 8 ? 366 : 365; }

}  // namespace

Period Period::Day(int64_t now) { return {now / kSecondsPerDay, now / kSecondsPerDay + 1}; }

Period Period::Week(int64_t now) {
  // Day 0 was a Thursday.
  const int64_t day = now / kSecondsPerDay;
  // Day 10, a Sunday, gives 10 - 13 % 7 = 4, the Monday before it; day 4 gives itself.
  const int64_t monday = day - (day + 3) % 7;
  return {monday, monday + 7};
}

Period Period::Month(int64_t now) {
  const auto date = DateOf(now / kSecondsPerDay);
  const std::chrono::year_month month = date.year() / date.month();
  // Adding a month carries over the year, so December ends where January begins.
  return {FirstDayOf(month), FirstDayOf(month + std::chrono::months(1))};
}

std::string GregorianDate(int64_t day) {
  const auto date = DateOf(day);
  return DateText(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
}

std::string PersianDate(int64_t day) {
  // The year 1348 began 286 days before 1970.
  int year = 1348;
  // Day 79 becomes 365, which is all of 1348, so it ends as day 0 of 1349: "1349/01/01". Days
  // before -286 are out of range.
  for (day += 286; day >= PersianYearLength(year); ++year) day -= PersianYearLength(year);
  constexpr int kLongMonthsDays = 6 * 31;
  if (day < kLongMonthsDays) return DateText(year, day / 31 + 1, day % 31 + 1);
  day -= kLongMonthsDays;
  // Months from the seventh on count 30 days; the year's length, checked above, cuts the twelfth
  // to 29 outside leap years.
  return DateText(year, day / 30 + 7, day % 30 + 1);
}

}  // namespace lumen::server
