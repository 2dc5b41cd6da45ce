/*
 * Maps missions, their reward tiers and their prizes to and from JSON. Each type has one table
 * that pairs a key with a member, built on the first call and then shared. Parsing and writing go
 * through the record helpers, and Mission is read into a shared pointer while the nested types are
 * plain values.
 */
#include "economy/mission.h"
#include "platform/core/record.h"

namespace lumen {

const FieldTable<Mission::Reward::Prize>& Mission::Reward::Prize::Fields() {
  static const FieldTable<Mission::Reward::Prize> fields{
      {"type", &Mission::Reward::Prize::type},
      {"boxType", &Mission::Reward::Prize::boxType},
      {"boxName", &Mission::Reward::Prize::boxName},
      {"count", &Mission::Reward::Prize::count},
  };
  return fields;
}

Mission::Reward::Prize Mission::Reward::Prize::FromJson(std::string_view json) {
  return ParseRecord<Mission::Reward::Prize>(json);
}

Json Mission::Reward::Prize::ToJson() const { return WriteJson(*this); }

const FieldTable<Mission::Reward>& Mission::Reward::Fields() {
  static const FieldTable<Mission::Reward> fields{
      {"threshold", &Mission::Reward::threshold},
      {"prizes", &Mission::Reward::prizes},
  };
  return fields;
}

Mission::Reward Mission::Reward::FromJson(std::string_view json) {
  return ParseRecord<Mission::Reward>(json);
}

Json Mission::Reward::ToJson() const { return WriteJson(*this); }

const FieldTable<Mission>& Mission::Fields() {
  static const FieldTable<Mission> fields{
      {"name", &Mission::name},     {"active", &Mission::active},
      {"icon", &Mission::icon},     {"condition", &Mission::condition},
      {"rule", &Mission::rule},     {"mode", &Mission::mode},
      {"target", &Mission::target}, {"minTargetlevel", &Mission::minTargetlevel},
      {"min", &Mission::min},       {"max", &Mission::max},
      {"count", &Mission::count},   {"earned", &Mission::earned},
      {"prizes", &Mission::prizes}, {"rewardBases", &Mission::rewardBases},
  };
  return fields;
}

std::shared_ptr<Mission> Mission::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<Mission>>(json);
}

Json Mission::ToJson() const { return WriteJson(*this); }

// The copy is written to JSON and read back, so it shares no prizes or tiers with its source. A
// member that Fields() does not list, such as onUpdate, comes back with its default; a new member
// must be listed there to survive.
std::shared_ptr<Mission> Mission::Copy() const { return ReadJson<std::shared_ptr<Mission>>(ToJson()); }

}  // namespace lumen
