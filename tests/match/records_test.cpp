/*
 * Checks how room, match and player records turn into JSON and published room properties and back,
 * and how matches judge their winner, readiness and equality. Most cases start from RoomInPlay,
 * change a few fields, then write the record and read it again. The expected key lists are exact,
 * in names and in order, because other phones read the same form.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "match/room.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

// Keeps the order in which the object yields its members, so a reordered key fails as a missing
// one does.
std::string KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& member : object.items()) keys.push_back(member.key());
  return Join(keys, " ");
}

std::shared_ptr<Player> Seat(const std::string& id, TurnType turn) {
  const auto player = std::make_shared<Player>();
  player->profile->client_id = id;
  player->turn = turn;
  return player;
}

// The list and Match hold the same object, and the match shares its players with the room. A
// change made through Match therefore shows in matches[0] too.
std::shared_ptr<Room> RoomInPlay() {
  const auto room = std::make_shared<Room>();
  room->players = {Seat("ann", TurnType::player1), Seat("bob", TurnType::player2)};
  room->matches = {room->Match};
  room->Match->player1 = room->players[0];
  room->Match->player2 = room->players[1];
  return room;
}

TEST(MatchRecords, WriteTheKeysThatOtherPhonesExpect) {
  const Json room = RoomInPlay()->ToJson();
  EXPECT_EQ(KeysOf(room), "id mode exposedValues expectedUsers players matches version matchMakingVersion");
  EXPECT_EQ(
      KeysOf(room["matches"][0]),
      "isActive index Stage id turn turnTime winner isStarted isBreak isShooted isSetTargetball allowPlaying "
      "shot playerDisconnected isRematch isTimeout round breakRound player1 player2 ballStartPoses "
      "lastBallsInPocket cueball lastRoundPitok selectedPocketIndex nineBallTarget isChallenged matchTime");
  EXPECT_EQ(KeysOf(room["players"][0]),
            "actorNumber overallTime win ownerBall targetBall turn pocketballs profile selectedPocketIndex "
            "allowExtraXp currentExtraXp allowCoinBack coinBack");
  EXPECT_TRUE(room["id"].is_null());
  EXPECT_EQ(room["matches"][0]["Stage"], "quarter");
}

TEST(MatchRecords, ThePublishedFormKeepsRacksExactlyAndNamesInPersianButNoToken) {
  const auto room = RoomInPlay();
  room->players[0]->profile->name = "سارا";
  room->players[0]->profile->token = "a secret token";
  room->Match->stage = MatchStage::final;
  room->Match->turnTime = 12.5f;
  room->Match->isFirstShot = true;
  // The float just above 3 would become 3 if written with too few digits, and the others test a
  // tiny negative and a repeating fraction.
  room->Match->ballStartPoses = {{0.1f, std::nextafter(3.f, 4.f)}, {-1e-7f, 2.f / 3}};

  const rooms::Properties published = room->ToHashtableLong();
  const rooms::Bytes& bytes = *rooms::Find<rooms::Bytes>(published, "room");
  // Bytes below 128 mean that the Persian name travels in escaped form.
  EXPECT_THAT(bytes, testing::Each(testing::Lt(128)));
  EXPECT_THAT(std::string(bytes.begin(), bytes.end()), testing::Not(testing::HasSubstr("secret")));

  const auto read = Room::FromHashtable(published);
  const Match& match = *read->matches.at(0);
  EXPECT_EQ(match.player1->profile->name, "سارا");
  EXPECT_EQ(match.stage, MatchStage::final);
  EXPECT_EQ(match.turnTime.AsFloat(), 12.5f);
  for (std::size_t ball = 0; ball < 2; ++ball) {
    EXPECT_EQ(match.ballStartPoses.at(ball).x, room->Match->ballStartPoses[ball].x);
    EXPECT_EQ(match.ballStartPoses.at(ball).y, room->Match->ballStartPoses[ball].y);
  }
  // The first-shot mark is not carried over, and the reader's own Match stays inactive: the match
  // that was read is found in the list only.
  EXPECT_FALSE(match.isFirstShot || read->Match->IsActive());
  EXPECT_EQ(read->ToJson(), room->ToJson());
}

TEST(MatchRecords, RefuseWhatWouldLeaveARecordMissing) {
  // Each text is either no object, puts null where a record is needed, or names an unknown turn.
  // Accepting a null would leave an empty pointer for later code to follow.
  for (const char* json :
       {"", "null", "[]", R"({"mode":null})", R"({"matches":[null]})", R"({"matches":[{"player2":null}]})",
        R"({"matches":[{"lastBallsInPocket":[null]}]})", R"({"players":[{"profile":null}]})",
        R"({"matches":[{"turn":"sideways"}]})"}) {
    EXPECT_ANY_THROW(Room::FromJson(json)) << json;
  }
  // FromHashtable reads only the long form, while TryFromProperties takes the short one too and
  // reports failure by an empty result.
  EXPECT_ANY_THROW(Room::FromHashtable(Room().ToHashtable()));
  EXPECT_TRUE(Room::TryFromProperties(Room().ToHashtable()));
  EXPECT_FALSE(Room::TryFromProperties({}));
}

// The creator writes the record, and its names appear in every member's bracket.
TEST(MatchRecords, TheProfilesInAPublishedRoomAreHeldToWhatAGameSends) {
  const auto room = RoomInPlay();
  room->Match->player1->profile->name = "\n\nEve\n" + std::string(1000, 'e');
  const auto read = Room::FromHashtable(room->ToHashtableLong());
  // Leading breaks vanish, the inner one becomes a space, and the rest is cut: "Eve " and 28
  // letters make 32 characters.
  EXPECT_EQ(read->matches.at(0)->player1->profile->name, "Eve " + std::string(28, 'e'));

  // An overlong id is not shortened as a name is; the whole room is refused.
  room->Match->player2->profile->client_id = std::string(1000, '9');
  EXPECT_FALSE(Room::TryFromProperties(room->ToHashtableLong()));
}

TEST(MatchRecords, TheWinnerStaysTheWinnerAfterMovingIntoASecondSeat) {
  const auto match = RoomInPlay()->Match;
  EXPECT_FALSE(match->GetWinner());
  EXPECT_TRUE(match->IsReady());
  match->SetWinner(TurnType::player1);
  // Now both players hold the second turn, so the turn no longer tells who won. The winner must
  // have been fixed when it was set, and a match with two equal turns is not ready.
  match->player1->turn = TurnType::player2;
  EXPECT_EQ(match->GetWinner(), match->player1);
  EXPECT_FALSE(match->IsReady());
}

TEST(MatchRecords, MatchesCompareByTheirProgressAndNotTheirOutcome) {
  const auto match = RoomInPlay()->Match;
  const auto other = RoomInPlay()->Match;
  other->winner = TurnType::player2;
  other->turnTime = 3;
  EXPECT_TRUE(*match == *other);
  // Winner and turn time did not matter above, but another player in the seat does.
  other->player2 = Seat("cy", TurnType::player2);
  EXPECT_FALSE(*match == *other);
}

}  // namespace
}  // namespace lumen
