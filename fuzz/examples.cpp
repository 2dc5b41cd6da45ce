/*
 * Builds the compact JSON of a filled profile and a filled room, putting entries into lists so
 * that inputs derived from these texts also reach the code that reads list elements.
 */
#include "economy/achievement.h"
#include "economy/item_box.h"
#include "economy/mission.h"
#include "match/room.h"
#include "platform/core/json.h"
#include "profile/profile.h"
#include "profile/timer.h"
#include "target.h"

namespace lumen::fuzz {

std::string ExampleProfile() {
  const auto profile = std::make_shared<Profile>();
  Data& data = profile->data;
  data.cues = {data.cue};
  data.avatars = {data.avatar};
  data.trophies.emplace_back();
  data.inventoryItems.emplace_back();
  data.boxes = {std::make_shared<ItemBox>()};
  data.timers = {std::make_shared<Timer>()};
  data.missions = {std::make_shared<Mission>()};
  data.achievements = {std::make_shared<Achievement>()};
  return CompactJson(profile->ToJsonOffline("1.2.0", "Android"));
}

std::string ExampleRoom() {
  Room room;
  // The players come from the room's own match, so both parts of the text name the same two.
  room.players = {room.Match->player1, room.Match->player2};
  room.matches = {room.Match};
  return CompactJson(room.ToJson());
}

}  // namespace lumen::fuzz
