/*
 * Reads and writes challenges as JSON and as the flat text entries of a push message. The codec
 * works from one field table; `FromJson` first insists on the members and then goes through the
 * codec. `ToSimpleJson` writes exactly the keys that `FromPushData` demands, so the two have to
 * change together.
 */
#include "profile/challenge_item.h"

#include <stdexcept>

#include "platform/core/record.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

// `downloadedAvatar` is not listed, so it is neither written nor carried over by `Copy`.
const FieldTable<ChallengeItem>& ChallengeFields() {
  static const FieldTable<ChallengeItem> fields{
      {"client_id", &ChallengeItem::client_id},
      {"schedule", &ChallengeItem::schedule},
      {"mode", &ChallengeItem::mode},
      {"rule", &ChallengeItem::rule},
      {"bet", &ChallengeItem::bet},
      {"rank", &ChallengeItem::rank},
      {"name", &ChallengeItem::name},
      {"room", &ChallengeItem::room},
      {"country", &ChallengeItem::country},
      {"avatar", &ChallengeItem::avatar},
      {"type", &ChallengeItem::type},
  };
  return fields;
}

using PushData = std::map<std::string, std::string>;

// The reference points into `data` and lives no longer than its entry.
const std::string& Entry(const PushData& data, const std::string& key) {
  const auto entry = data.find(key);
  if (entry == data.end()) throw std::invalid_argument("the challenge has no " + key);
  return entry->second;
}

// `Number` sets the accepted range, which may be narrower than the field: a rank is read as 16
// bits, so 40000 throws although `rank` is an int.
template <class Number>
Number NumberEntry(const PushData& data, const std::string& key) {
  const std::optional<Number> number = ParseNumber<Number>(Entry(data, key));
  if (!number) throw std::invalid_argument("the challenge's " + key + " is not a number in range");
  return *number;
}

}  // namespace

const FieldTable<ChallengeSchedule>& ChallengeSchedule::Fields() {
  static const FieldTable<ChallengeSchedule> fields{
      {"active", &ChallengeSchedule::active},
      {"offset", &ChallengeSchedule::offset},
      {"availableFrom", &ChallengeSchedule::availableFrom},
      {"availableTo", &ChallengeSchedule::availableTo},
  };
  return fields;
}

ChallengeSchedule ChallengeSchedule::FromJson(std::string_view json) {
  return ParseRecord<ChallengeSchedule>(json);
}

Json ChallengeSchedule::ToJson() const { return WriteJson(*this); }

void JsonCodec<ChallengeItem>::Read(const Json& json, ChallengeItem& item) {
  ChallengeFields().Read(json, item);
  // A null in the JSON may have emptied the pointer, and `ToSimpleJson` follows it unchecked.
  if (!item.avatar) item.avatar = std::make_shared<Avatar>();
}

Json JsonCodec<ChallengeItem>::Write(const ChallengeItem& item, EnumStyle style) {
  return ChallengeFields().Write(item, style);
}

// The schedule and the avatar are missing from the list of names because each is read by its own
// `FromJson` and put back in the form which that type writes. Only then does the codec see the
// object.
ChallengeItem ChallengeItem::FromJson(std::string_view json) {
  Json object =
      ParseObject(json, {"client_id", "mode", "rule", "bet", "rank", "name", "room", "country", "type"});
  object["schedule"] = ChallengeSchedule::FromJson(JsonText(Member(object, "schedule"))).ToJson();
  object["avatar"] = Avatar::FromJson(JsonText(Member(object, "avatar")))->ToJson();
  return ReadJson<ChallengeItem>(object);
}

// The rule and the schedule are not part of a push message and keep their defaults.
ChallengeItem ChallengeItem::FromPushData(const PushData& data) {
  ChallengeItem item{.client_id = Entry(data, "client_id"),
                     .name = Entry(data, "name"),
                     .room = Entry(data, "room"),
                     .mode = Entry(data, "mode"),
                     .type = Entry(data, "type"),
                     .bet = NumberEntry<std::int32_t>(data, "bet"),
                     .rank = NumberEntry<std::int16_t>(data, "rank"),
                     .country = Entry(data, "country")};
  // The avatar was made for this item by its default initializer, so filling it in touches no
  // other challenge.
  item.avatar->name = Entry(data, "avatar_name");
  item.avatar->icon = Entry(data, "avatar_icon");
  item.avatar->iconLink = Entry(data, "avatar_iconLink");
  return item;
}

Json ChallengeItem::ToJson() const { return WriteJson(*this); }

// Numbers become text, to be parsed again by `NumberEntry`. A missing picture link is written as
// text too, since the reader refuses a message without that entry.
Json ChallengeItem::ToSimpleJson() const {
  return {{"client_id", client_id},
          {"mode", mode},
          {"bet", std::to_string(bet)},
          {"rank", std::to_string(rank)},
          {"name", name},
          {"room", room},
          {"country", country},
          {"avatar_name", avatar->name},
          {"avatar_icon", avatar->icon},
          {"avatar_iconLink", avatar->iconLink.value_or("")},
          {"type", type}};
}

// Going through JSON makes a new avatar, where a plain copy would share the old one.
ChallengeItem ChallengeItem::Copy() const { return ReadJson<ChallengeItem>(ToJson()); }

}  // namespace lumen
