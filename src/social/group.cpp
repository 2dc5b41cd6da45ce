/*
 * Maps the player's club membership to and from JSON through tables that pair each key with a
 * member. Reading and writing share them, so a new member needs an entry here to travel with the
 * profile, and a changed key affects both directions.
 */
#include "social/group.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<Group::GroupData>& Group::GroupData::Fields() {
  static const FieldTable<Group::GroupData> fields{
      {"id", &Group::GroupData::id},
      {"name", &Group::GroupData::name},
  };
  return fields;
}

const FieldTable<Group::Request>& Group::Request::Fields() {
  static const FieldTable<Group::Request> fields{
      {"join", &Group::Request::join},
      {"leave", &Group::Request::leave},
  };
  return fields;
}

const FieldTable<Group>& Group::Fields() {
  static const FieldTable<Group> fields{
      {"requests", &Group::requests},
      {"invites", &Group::invites},
      {"groups", &Group::groups},
  };
  return fields;
}

Group Group::FromJson(std::string_view json) { return ParseRecord<Group>(json); }

Json Group::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
