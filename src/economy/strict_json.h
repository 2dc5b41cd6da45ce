#pragma once

#include "platform/core/record.h"
#include "servicelib/string_extentions.h"

namespace lumen {

// The strict readers insist on their keys, but not on the names of enumerations: an unknown one is logged and
// counts as the first value.
template <class Enum>
Enum ReadEnumOrFirst(const Json& object, std::string_view key) {
  return StringExtentions::ToEnum<Enum>(JsonText(Member(object, key)));
}

// Applies that rule to a member in place, so that a field table can read the object afterwards.
template <class Enum>
void SettleEnum(Json& object, const char* key) {
  object[key] = WriteJson(ReadEnumOrFirst<Enum>(object, key));
}

}  // namespace lumen
