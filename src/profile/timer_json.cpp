/*
 * Maps a timer's stored fields to JSON and back through one table; callbacks and the private
 * counting state are not in it, so a timer that was read back has to be resumed before it counts.
 */
#include "platform/core/record.h"
#include "profile/timer.h"

namespace lumen {

const FieldTable<Timer>& Timer::Fields() {
  static const FieldTable<Timer> fields{
      {"name", &Timer::name},
      {"id", &Timer::id},
      {"type", &Timer::type},
      {"end", &Timer::end},
      {"remain", &Timer::remain},
      {"notifType", &Timer::notifType},
      {"notifTitle", &Timer::notifTitle},
      {"notifMsg", &Timer::notifMsg},
      {"isLoop", &Timer::isLoop},
      {"inProgress", &Timer::inProgress},
  };
  return fields;
}

std::shared_ptr<Timer> Timer::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<Timer>>(json);
}

Json Timer::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
