/*
 * Maps a trophy to and from JSON through one field table, built on first use, so reading and
 * writing share the same keys. A new member needs a row there to be stored.
 */
#include "economy/trophy.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<Trophy>& Trophy::Fields() {
  static const FieldTable<Trophy> fields{
      {"name", &Trophy::name}, {"icon", &Trophy::icon}, {"vipPoint", &Trophy::vipPoint},
      {"have", &Trophy::have}, {"need", &Trophy::need}, {"earned", &Trophy::earned},
  };
  return fields;
}

Trophy Trophy::FromJson(std::string_view json) { return ParseRecord<Trophy>(json); }

Json Trophy::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
