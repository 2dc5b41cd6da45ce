// The texts that another player's phone sends in remote calls and room properties.

#include "match/room.h"
#include "platform/core/json.h"
#include "profile/profile.h"
#include "table/ball_data.h"
#include "table/player_controller.h"
#include "table/shot_data.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

// Only a shot that passes IsValidShot is written back; for the rest, the read ends without a
// throw.
void ReadShot(std::string_view text) {
  const ShotData shot = ShotData::FromJson(text);
  if (PlayerController::IsValidShot(shot)) shot.ToJson();
}

void ReadRoom(std::string_view text) {
  // The text goes in as the raw bytes of the "room" property, not through Room::FromJson, so that
  // the unpacking of properties is tried too. A null result ends the read.
  const auto room = Room::TryFromProperties({{"room", rooms::Bytes(text.begin(), text.end())}});
  if (!room) return;
  room->MatchesNeeded();
  room->ToHashtableLong();
  for (const auto& match : room->matches) match->GetWinner();
  for (const auto& player : room->players) player->profile->data.TotalVip();
}

const std::vector<Reader>& Readers() {
  // The order matters, as an input's first byte modulo five picks the entry: 7 gives 2, the
  // BallData reader. Moving an entry changes what inputs already kept will try.
  static const std::vector<Reader> readers = {
      {ReadShot, CompactJson(ShotData().ToJson())},
      {ReadRoom, ExampleRoom()},
      {[](auto text) { BallData::FromJson(text)->ToJson(); }, CompactJson(BallData().ToJson())},
      {[](auto text) { CueParameters::FromJson(text)->ToJson(); }, CompactJson(CueParameters().ToJson())},
      {[](auto text) { Player::FromJson(text)->ToJson(); }, CompactJson(Player().ToJson())},
  };
  return readers;
}

}  // namespace

std::vector<std::string> Seeds() { return SeedsOf(Readers()); }

void Feed(std::string_view input) { FeedOneOf(Readers(), input); }

}  // namespace lumen::fuzz
