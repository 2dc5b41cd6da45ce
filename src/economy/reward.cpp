/*
 * Reads and writes gifts as JSON through one field table, so a member added to the table is
 * covered in both directions.
 */
#include "economy/reward.h"

#include "economy/strict_json.h"

namespace lumen {

const FieldTable<Reward>& Reward::Fields() {
  static const FieldTable<Reward> fields{
      {"name", &Reward::name},   {"count", &Reward::count}, {"type", &Reward::type},
      {"place", &Reward::place}, {"date", &Reward::date},   {"date_gregorian", &Reward::date_gregorian},
      {"data", &Reward::data},   {"note", &Reward::note},   {"owned", &Reward::owned},
      {"id", &Reward::id}};
  return fields;
}

Reward Reward::FromJson(std::string_view json) {
  // The table's owned and id are not demanded here, so a reply without them gets past this check.
  Json object =
      ParseObject(json, {"name", "count", "type", "place", "date", "date_gregorian", "data", "note"});
  SettleEnum<Itemtype>(object, "type");
  return ReadJson<Reward>(object);
}

Json Reward::ToJson() const { return WriteJson(*this, EnumStyle::numbers); }

}  // namespace lumen
