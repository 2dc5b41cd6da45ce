// How the backend's clubs and boards are read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/config.h"
#include "platform/core/json.h"
#include "session/game_manager.h"
#include "social/board.h"
#include "social/chat.h"
#include "social/club_data.h"
#include "support/session_test.h"

namespace lumen::test {
namespace {

using ::testing::ElementsAre;

class Replies : public SessionTest {};

// A complete reply that parses as it stands, so a test changes just the member it is about.
// `score_main` is too large for 32 bits.
Json ClubReply() {
  return ParseJson(R"({
    "group_id": 7, "name": "Owls", "description": "", "location": "AM", "limit": 2, "rank": 0, "score": 5,
    "status": "open", "score_main": 9000000000,
    "data": {"options": {"scoreRequired": 0, "LogoIcon": "club_moon"}, "invites": [], "requests": {"join": []},
             "members": [{"client_id": "1", "score": 5, "type": "leader", "name": "Ada", "rank": 3, "country": "AM"}]}
  })");
}

Json BoardRow(double score) {
  return {{"client_id", "1"}, {"name", "Ada"},  {"type", ""},       {"rank", 0},
          {"level", 0},       {"score", score}, {"country", "any"}, {"group", nullptr}};
}

TEST_F(Replies, AClubTakesTheNearestLeague) {
  config().leagues = {{"Bronze", 0, "bronze"}, {"Gold", 1, "gold"}};
  Json reply = ClubReply();
  // With leagues 0 and 1 configured, a rank of -4 takes the first and 99 the last, so a rank off
  // either end still finds an icon.
  for (const auto& [rank, icon] : {std::pair(-4, "bronze"), {1, "gold"}, {99, "gold"}}) {
    reply["rank"] = rank;
    EXPECT_EQ(ClubData::FromJson(reply, false)->leagueIcon, icon) << rank;
  }
}

TEST_F(Replies, RequestsAreIdsOrWholePlayers) {
  Json reply = ClubReply();
  const Json player = reply["data"]["members"][0];
  // Four forms of a request: an id as text, an id as a number, a whole player, and an object with
  // nothing but an id.
  reply["data"]["requests"]["join"] = {"12", 13, player, {{"client_id", "14"}}};
  const auto club = ClubData::FromJson(reply, false);
  // All four count as ids, and the number 13 is read as "13". Only the whole player also becomes
  // an entry of `join`.
  EXPECT_THAT(club->requests.joinsIds, ElementsAre("12", "13", ::testing::_, ::testing::_));
  ASSERT_EQ(club->requests.join.size(), 1u);
  EXPECT_EQ(club->requests.join[0].avatar, "default");
  EXPECT_EQ(club->memebersCount, 1);
  // Read with `false`, the club knows how many members it has but does not list them.
  EXPECT_TRUE(club->memebers.empty());

  reply.erase("score_main");
  EXPECT_THROW(ClubData::FromJson(reply, true), JsonError);
}

TEST_F(Replies, ScoresPassThroughSinglePrecision) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216. Fractions are then
  // cut towards zero: 99.9 gives 99 and -0.5 gives 0.
  for (const auto& [sent, read] : {std::pair(16777217.0, 16777216), {99.9, 99}, {-0.5, 0}}) {
    EXPECT_EQ(BoardMember::FromJson(BoardRow(sent), false, false).score, read) << sent;
  }
  // 1e300 is beyond a float as well. It must stay a huge score and not wrap round to a small or
  // negative one.
  EXPECT_GT(BoardMember::FromJson(BoardRow(1e300), false, false).score, INT32_MAX);
}

TEST_F(Replies, OnlyABoardOfClubsMayLackTheOwnRow) {
  const Json reply{
      {"group", nullptr}, {"client", nullptr}, {"board", Json::array()}, {"board_rewards", {5, 3}}};
  // A null `client` leaves `me` at its defaults here, while the same reply read as a board of
  // players is refused.
  EXPECT_EQ(Board::FromJson(reply, true, false).me.client_id, "");
  EXPECT_THROW(Board::FromJson(reply, false, false), JsonError);
}

TEST_F(Replies, APackWithoutNameOrPhrasesIsEmpty) {
  const Chat bare = Chat::FromJson(R"({"isOwned": true, "chats": null})");
  EXPECT_TRUE(bare.chats.empty());
  EXPECT_EQ(bare, Chat{.name = ""});
  // Shows that equality looks at the name, without which the check above would prove little.
  EXPECT_NE(bare, Chat{.name = "Basics"});
}

}  // namespace
}  // namespace lumen::test
