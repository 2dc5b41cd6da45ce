/*
 * Maps the player's game data to and from JSON and derives a few figures from it. One field table
 * serves the saved form, a shorter one the form for opponents, and a third holds what is only
 * read. Reading ends by replacing or dropping null pointers, which lets the other methods follow
 * them without a check.
 */
#include "profile/data.h"

#include <algorithm>
#include <climits>

#include "economy/achievement.h"
#include "economy/item_box.h"
#include "economy/mission.h"
#include "platform/core/record.h"
#include "platform/math/scalar.h"
#include "profile/timer.h"

namespace lumen {
namespace {

// Decides what is saved: a member that is in no table is lost when the data is written and read
// again. `winPercentage` and `highestTrophy` name const methods, so they put computed values into
// the record and have no member behind them.
const FieldTable<Data>& FullFields() {
  static const FieldTable<Data> fields{
      {"avatar", &Data::avatar},
      {"xp", &Data::xp},
      {"clubIconName", &Data::clubIconName},
      {"country", &Data::country},
      {"rankType", &Data::rankType},
      {"winSteak", &Data::winSteak},
      {"tournomentsWon", &Data::tournomentsWon},
      {"tournomentsPlayed", &Data::tournomentsPlayed},
      {"ballsPoted", &Data::ballsPoted},
      {"totalWinning", &Data::totalWinning},
      {"gamesWon", &Data::gamesWon},
      {"totalGamePlayed", &Data::totalGamePlayed},
      {"winPercentage", &Data::winPercentage},
      {"spinCount", &Data::spinCount},
      {"scratchCount", &Data::scratchCount},
      {"vip", &Data::vip},
      {"cue", &Data::cue},
      {"cues", &Data::cues},
      {"prePurchasedCues", &Data::prePurchasedCues},
      {"trophies", &Data::trophies},
      {"timers", &Data::timers},
      {"boxes", &Data::boxes},
      {"avatars", &Data::avatars},
      {"chats", &Data::chats},
      {"missions", &Data::missions},
      {"achievements", &Data::achievements},
      {"highestTrophy", &Data::highestTrophy},
      {"console", &Data::console},
      {"lastScratchItems", &Data::lastScratchItems},
      {"challengeSchedule", &Data::challengeSchedule},
      {"challengesRequested", &Data::challengesRequested},
      {"challengesReceived", &Data::challengesReceived},
      {"inventoryItems", &Data::inventoryItems},
      {"lastOpponents", &Data::lastOpponents},
      {"hallWins", &Data::hallWins},
      {"boxOpened", &Data::boxOpened},
      {"creditedRewards", &Data::creditedRewards},
  };
  return fields;
}

// Whatever is listed here reaches opponents through `ToJsonShort`. Owned cues, timers, chats,
// spins and credited rewards are left out; a new field belongs here only if others may see it.
const FieldTable<Data>& ShortFields() {
  static const FieldTable<Data> fields{
      {"avatar", &Data::avatar},
      {"xp", &Data::xp},
      {"clubIconName", &Data::clubIconName},
      {"country", &Data::country},
      {"rankType", &Data::rankType},
      {"winSteak", &Data::winSteak},
      {"totalGamePlayed", &Data::totalGamePlayed},
      {"tournomentsWon", &Data::tournomentsWon},
      {"tournomentsPlayed", &Data::tournomentsPlayed},
      {"ballsPoted", &Data::ballsPoted},
      {"totalWinning", &Data::totalWinning},
      {"gamesWon", &Data::gamesWon},
      {"winPercentage", &Data::winPercentage},
      {"vip", &Data::vip},
      {"cue", &Data::cue},
      {"trophies", &Data::trophies},
      {"achievements", &Data::achievements},
      {"lastOpponents", &Data::lastOpponents},
      {"highestTrophy", &Data::highestTrophy},
      {"hallWins", &Data::hallWins},
  };
  return fields;
}

// Read when present, and never written.
const FieldTable<Data>& ReadOnlyFields() {
  static const FieldTable<Data> fields{
      {"coinBalance", &Data::coinBalance},
  };
  return fields;
}

// Erases in each list in turn and keeps the order of what remains.
template <class... Lists>
void DropNulls(Lists&... lists) {
  (std::erase(lists, nullptr), ...);
}

}  // namespace

// Both tables are read before the repairs, because a null in the JSON can undo the defaults that
// the members started with.
void JsonCodec<Data>::Read(const Json& json, Data& data) {
  FullFields().Read(json, data);
  ReadOnlyFields().Read(json, data);
  // The avatar and the selected cue must exist, so a missing one is replaced by a default one
  // instead of being dropped.
  if (!data.avatar) data.avatar = std::make_shared<Avatar>();
  if (!data.cue) data.cue = std::make_shared<CueParameters>();
  // `FindTimer`, for one, follows every stored pointer. Trophies, chats and challenges are held by
  // value and need no such pass.
  DropNulls(data.cues, data.prePurchasedCues, data.boxes, data.timers, data.avatars, data.missions,
            data.achievements);
}

Json JsonCodec<Data>::Write(const Data& data, EnumStyle style) { return FullFields().Write(data, style); }

Data Data::FromJson(std::string_view json) { return ParseRecord<Data>(json); }

Json Data::ToJson() const { return WriteJson(*this); }

// Uses the short table directly, since the codec would write the full form.
Json Data::ToJsonShort() const { return ShortFields().Write(*this, EnumStyle::names); }

// The early return avoids dividing by zero before the first game. Otherwise 2 wins in 3 games give
// 66.67, rounded to 67, and counts that disagree, such as 5 wins in 4 games, are held to 100.
float Data::winPercentage() const {
  if (totalGamePlayed == 0) return 0;
  const float share = static_cast<float>(gamesWon) / static_cast<float>(totalGamePlayed);
  return static_cast<float>(RoundToInt(Clamp(share * 100, 0, 100)));
}

int Data::TotalVip() const {
  // The numbers may come from another player, so the sum must not overflow.
  std::int64_t total = vip;
  for (const Trophy& trophy : trophies) total += trophy.vipPoint;
  // Clamped only after adding up in 64 bits: a total of 2147483650 comes back as 2147483647 and
  // does not turn negative.
  return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

// The place in the list ranks the trophies, not how often they were earned, so the search runs
// from the back. With earned counts of 3, 1 and 0 the second trophy is named.
std::string Data::highestTrophy() const {
  const auto highest = std::find_if(trophies.rbegin(), trophies.rend(),
                                    [](const Trophy& trophy) { return trophy.earned > 0; });
  return highest != trophies.rend() ? highest->name : "";
}

// The first match wins if a name occurs twice. The result shares ownership with the list, so
// changing it changes the stored timer.
std::shared_ptr<Timer> Data::FindTimer(std::string_view name) const {
  const auto found = std::ranges::find_if(timers, [name](const auto& timer) { return timer->name == name; });
  return found != timers.end() ? *found : nullptr;
}

// All four groups are optional, which keeps an absent group apart from an empty one.
const FieldTable<ABTeat>& ABTeat::Fields() {
  static const FieldTable<ABTeat> fields{
      {"a", &ABTeat::a},
      {"b", &ABTeat::b},
      {"c", &ABTeat::c},
      {"d", &ABTeat::d},
  };
  return fields;
}

ABTeat ABTeat::FromJson(std::string_view json) { return ParseRecord<ABTeat>(json); }

Json ABTeat::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
