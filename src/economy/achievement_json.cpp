#include "economy/achievement.h"
#include "platform/core/record.h"

namespace lumen {

const FieldTable<Achievement>& Achievement::Fields() {
  static const FieldTable<Achievement> fields{
      {"name", &Achievement::name},
      {"title", &Achievement::title},
      {"nameFa", &Achievement::nameFa},
      {"titleFa", &Achievement::titleFa},
      {"active", &Achievement::active},
      {"icon", &Achievement::icon},
      {"condition", &Achievement::condition},
      {"rule", &Achievement::rule},
      {"mode", &Achievement::mode},
      {"target", &Achievement::target},
      {"minTargetlevel", &Achievement::minTargetlevel},
      {"min", &Achievement::min},
      {"max", &Achievement::max},
      {"count", &Achievement::count},
      {"earned", &Achievement::earned},
      {"prizes", &Achievement::prizes},
  };
  return fields;
}

std::shared_ptr<Achievement> Achievement::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<Achievement>>(json);
}

Json Achievement::ToJson() const { return WriteJson(*this); }

std::shared_ptr<Achievement> Achievement::Copy() const {
  return ReadJson<std::shared_ptr<Achievement>>(ToJson());
}

}  // namespace lumen
