#include "economy/avatar.h"

#include "economy/strict_json.h"
#include "platform/core/record.h"

namespace lumen {

const FieldTable<Avatar>& Avatar::Fields() {
  static const FieldTable<Avatar> fields{
      {"name", &Avatar::name},       {"icon", &Avatar::icon},           {"iconLink", &Avatar::iconLink},
      {"prize", &Avatar::prize},     {"prizeType", &Avatar::prizeType}, {"isOwned", &Avatar::isOwned},
      {"isUsing", &Avatar::isUsing},
  };
  return fields;
}

std::shared_ptr<Avatar> Avatar::FromJson(std::string_view json) {
  Json object = ParseObject(json, {"name", "icon", "iconLink", "prize", "isOwned", "isUsing"});
  SettleEnum<CurrencyType>(object, "prizeType");
  return ReadJson<std::shared_ptr<Avatar>>(object);
}

Json Avatar::ToJson() const { return WriteJson(*this); }

std::shared_ptr<Avatar> Avatar::Copy() const { return ReadJson<std::shared_ptr<Avatar>>(ToJson()); }

}  // namespace lumen
