/*
 * Reads and writes a chat pack as a JSON record and compares packs by lowercased name alone, so
 * two that differ in price or phrases are still equal.
 */
#include "social/chat.h"

#include "platform/core/record.h"
#include "platform/core/text.h"

namespace lumen {

const FieldTable<Chat>& Chat::Fields() {
  static const FieldTable<Chat> fields{
      {"name", &Chat::name},   {"price", &Chat::price},     {"priceType", &Chat::priceType},
      {"chats", &Chat::chats}, {"isOwned", &Chat::isOwned}, {"isUsing", &Chat::isUsing},
  };
  return fields;
}

Chat Chat::FromJson(std::string_view json) { return ParseRecord<Chat>(json); }

Json Chat::ToJson() const { return WriteJson(*this); }

bool Chat::operator==(const Chat& other) const {
  // A missing name counts as an empty one, so two nameless packs are equal.
  return ToLower(name.value_or("")) == ToLower(other.name.value_or(""));
}

}  // namespace lumen
