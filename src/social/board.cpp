/*
 * Turns the backend's leaderboard JSON into rows for players or clubs, and a row back into JSON.
 * The isClub flag picks the keys to read, and the board hands it down to its rows and to the
 * viewer's own entry. An error in any row passes straight up to the caller, so no half-read board
 * comes back.
 */
#include "social/board.h"

#include <algorithm>
#include <cmath>

#include "platform/core/record.h"

namespace lumen {
namespace {

// Scores have single precision, so a large one loses its last digits.
std::int64_t ReadScore(const Json& row) {
  // 9e18 stays below the largest std::int64_t, about 9.22e18, even after rounding to float, so the
  // last cast cannot overflow. A score of 16777217 comes out as 16777216.
  constexpr double kLargest = 9e18;
  const double score = ReadMember<double>(row, "score");
  // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
  if (std::isnan(score)) return 0;
  return static_cast<std::int64_t>(static_cast<float>(std::clamp(score, -kLargest, kLargest)));
}

}  // namespace

BoardMember BoardMember::FromJson(const Json& json, bool isClub, bool scoreIsWin) {
  BoardMember row{.client_id = ReadMember<std::string>(json, isClub ? "group_id" : "client_id"),
                  .name = ReadMember<std::string>(json, "name"),
                  .type = ReadMember<std::string>(json, "type"),
                  .level = ReadMember<int>(json, "level"),
                  .rank = ReadMember<std::int64_t>(json, "rank"),
                  .score = ReadScore(json),
                  .country = ReadMember<std::string>(json, "country"),
                  .scoreIsWin = scoreIsWin};
  if (isClub) {
    row.clubMembersCount = ReadMember<std::string>(json, "clubMembersCount");
    row.clubLimit = ReadMember<std::string>(json, "clubLimit");
    row.LogoIcon = ReadMemberOr<std::string>(json, "LogoIcon", "");
    return row;
  }
  row.group = ReadMember<std::string>(json, "group");
  const auto avatar = ReadMemberOr<std::string>(json, "avatar", "");
  // The avatar is JSON text inside the JSON. Without one the default Avatar stays, so ToJson still
  // has an object to call.
  if (!avatar.empty()) row.avatar = Avatar::FromJson(avatar);
  return row;
}

Json BoardMember::ToJson() const {
  return {{"client_id", client_id},
          {"level", level},
          {"rank", rank},
          {"score", score},
          {"name", name},
          {"type", type},
          {"country", country},
          {"group", group},
          {"avatar", avatar->ToJson()},
          {"LogoIcon", LogoIcon},
          {"clubMembersCount", clubMembersCount},
          {"clubLimit", clubLimit}};
}

Board Board::FromJson(const Json& json, bool isClub, bool scoreIsWin) {
  Board board{.rewards = ReadMember<std::vector<int>>(json, "board_rewards")};
  for (const Json& row : Member(json, "board"))
    board.rows.push_back(BoardMember::FromJson(row, isClub, scoreIsWin));
  const Json& own = Member(json, isClub ? "group" : "client");
  // On a board of clubs an empty entry means no club, and `me` keeps its defaults. On a board of
  // players the entry must be readable.
  if (!isClub || !JsonText(own).empty()) board.me = BoardMember::FromJson(own, isClub, scoreIsWin);
  return board;
}

}  // namespace lumen
