/*
 * Maps VIP levels and their perks to and from JSON, with one field table for each of the two
 * types. The table of a level takes in its sections.
 */
#include "economy/vip.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<VIP::Section>& VIP::Section::Fields() {
  static const FieldTable<VIP::Section> fields{
      {"type", &VIP::Section::type},
      {"factor", &VIP::Section::factor},
  };
  return fields;
}

VIP::Section VIP::Section::FromJson(std::string_view json) { return ParseRecord<VIP::Section>(json); }

Json VIP::Section::ToJson() const { return WriteJson(*this, EnumStyle::numbers); }

const FieldTable<VIP>& VIP::Fields() {
  static const FieldTable<VIP> fields{
      {"name", &VIP::name},
      {"vipNeed", &VIP::vipNeed},
      {"sections", &VIP::sections},
      {"icon", &VIP::icon},
  };
  return fields;
}

VIP VIP::FromJson(std::string_view json) { return ParseRecord<VIP>(json); }

// The level has no enumeration of its own; the style is for the perk types within `sections`.
Json VIP::ToJson() const { return WriteJson(*this, EnumStyle::numbers); }

}  // namespace lumen
