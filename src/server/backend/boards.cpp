/*
 * Turns the running totals that games report into gains per day, ranks players and clubs by the
 * gains within a period, and pays out rewards for finished weeks. RecordTotal feeds the tables
 * that the standings are summed from, so both board requests record the caller's score before they
 * rank. It also marks the week as unsettled. The next claim by any player settles the weeks that
 * are over, which puts rewards into "rewards"; handing them out then empties that table for the
 * caller, either for good or by way of "sent_rewards", where each waits under an id until the game
 * confirms it.
 */
#include "server/backend/boards.h"

#include <algorithm>

#include "server/backend/accounts.h"
#include "server/backend/clubs.h"

namespace lumen::server {
namespace {

constexpr std::string_view kClubBoard = "club";
constexpr size_t kRowsShown = 50;
// Keeps every sum of totals far inside 64 bits, whatever a game reports.
constexpr int64_t kHighestTotal = 1'000'000'000'000;

// A player or a club with its gain.
struct Standing {
  int64_t id;
  int64_t score;
};
using Standings = std::vector<Standing>;

// Expects the id in column 0 and the score in column 1, and keeps the order of the rows, which is
// the ranking.
Standings ToStandings(const std::vector<Database::Row>& rows) {
  Standings standings;
  for (const auto& row : rows) standings.push_back({row.Integer(0), row.Integer(1)});
  return standings;
}

// Ties go to the lower account id, so that places do not shift between two requests. The end day
// is excluded. A player without a gain in the period has no row here.
Standings PlayerStandings(Call& call, std::string_view board, Period period) {
  return ToStandings(call.database.Run(
      "SELECT account, sum(amount) AS gain FROM gains WHERE board = ? AND day >= ? AND day < ? "
      "GROUP BY account ORDER BY gain DESC, account",
      board, period.firstDay, period.endDay));
}

// The conditions on board and day belong to the join: in a WHERE clause they would drop the clubs
// whose members gained nothing, which here stay with 0. Gains are stored by account, so a player's
// gains count for the club that the player is in now, even those made before joining.
Standings ClubStandings(Call& call, Period period) {
  return ToStandings(
      call.database.Run("SELECT club, coalesce(sum(amount), 0) AS gain FROM members LEFT JOIN gains "
                        "ON gains.account = members.account AND board = ? AND day >= ? AND day < ? "
                        "GROUP BY club ORDER BY gain DESC, club",
                        kScoreBoard, period.firstDay, period.endDay));
}

// The period is the running day, week or month, not the last 24 hours or 7 days.
Period AskedPeriod(const Call& call) {
  const std::string type = call.Text("type");
  if (type == "daily") return Period::Day(call.now);
  if (type == "weekly") return Period::Week(call.now);
  if (type == "monthly") return Period::Month(call.now);
  throw Refusal(kNotFound, "unknown board");
}

// The result points into the call's settings and is valid as long as they are.
const Json& BoardSettings(const Call& call, std::string_view board) {
  const Json* settings = FindMember(Member(call.settings, "boards"), board);
  if (!settings) throw Refusal(kNotFound, "unknown board");
  return *settings;
}

using RowWriter = Json (*)(Call&, Standing, size_t place);

// Places count from 0, so the leader's "rank" is 0. A player without a club gets an empty "group".
Json PlayerRow(Call& call, Standing standing, size_t place) {
  const PlayerCard player = FindPlayer(call, standing.id);
  const auto club = ClubOf(call, player.id);
  return {{"client_id", std::to_string(player.id)},
          {"name", player.name},
          {"type", "player"},
          {"rank", place},
          {"level", player.level},
          {"score", standing.score},
          {"country", player.country},
          {"group", club ? club->name : ""},
          {"avatar", player.avatar}};
}

Json ClubRow(Call& call, Standing standing, size_t place) {
  const ClubCard club = FindClub(call, standing.id);
  return {{"group_id", std::to_string(club.id)},
          {"name", club.name},
          {"type", club.status},
          {"rank", place},
          {"level", club.league},
          {"score", standing.score},
          {"country", club.location},
          {"clubMembersCount", club.memberCount},
          {"clubLimit", club.memberLimit},
          {"LogoIcon", club.logo}};
}

// Whoever has not scored stands just below the last.
Json OwnRow(Call& call, const Standings& standings, int64_t id, RowWriter write) {
  // Searches the full standings, not just the rows shown, so a caller in place 70 still gets the
  // true place and score.
  const auto own =
      std::find_if(standings.begin(), standings.end(), [&](Standing entry) { return entry.id == id; });
  // At the end of the list the offset equals its size: with 12 standings, places 0 to 11, an
  // absent caller gets place 12 and score 0.
  return write(call, own == standings.end() ? Standing{id, 0} : *own, own - standings.begin());
}

Json Board(Call& call, std::string_view board, const Standings& standings, RowWriter write) {
  Json rows = Json::array();
  for (size_t place = 0; place < std::min(standings.size(), kRowsShown); ++place) {
    rows.push_back(write(call, standings[place], place));
  }
  // Looked up for every period, so a board without settings is refused even when no rewards are
  // shown.
  const Json& rewards = Member(BoardSettings(call, board), "rewards");
  return {{"board", rows}, {"board_rewards", call.Text("type") == "weekly" ? rewards : Json::array()}};
}

void GrantRewards(Call& call, std::string_view board, const Standings& standings, Period week) {
  const Json& settings = BoardSettings(call, board);
  const Json& amounts = Member(settings, "rewards");
  // Standings run from high to low, so the first score of 0 ends the payout. With three amounts
  // and scores of 900, 400 and 0, places 0 and 1 are paid and the third amount goes to nobody.
  for (size_t place = 0; place < std::min(standings.size(), amounts.size()) && standings[place].score > 0;
       ++place) {
    // The reward is stored as finished text, so later changes to the settings do not alter it. Its
    // dates name the week's last day, a Sunday, since endDay is the Monday after.
    const std::string reward = CompactJson({{"name", Member(settings, "rewardName")},
                                            {"count", amounts[place]},
                                            {"type", Member(settings, "rewardType")},
                                            {"place", place},
                                            {"date", PersianDate(week.endDay - 1)},
                                            {"date_gregorian", GregorianDate(week.endDay - 1)},
                                            {"data", Json::object()},
                                            {"note", Member(settings, "note")}});
    // Numbered parameters let both statements take the same arguments, though they use them in
    // opposite order. A club's reward goes in full to each present member.
    call.database.Run(board == kClubBoard
                          ? "INSERT INTO rewards SELECT account, ?2 FROM members WHERE club = ?1"
                          : "INSERT INTO rewards VALUES (?1, ?2)",
                      standings[place].id, reward);
  }
}

void SettleFinishedWeeks(Call& call) {
  // Deleting and reading the weeks in one statement means that a week is settled once, however
  // many claims follow. The running week is left alone, since its gains can still grow.
  for (const auto& row : call.database.Run("DELETE FROM unsettled_weeks WHERE monday < ? RETURNING monday",
                                           Period::Week(call.now).firstDay)) {
    // The stored Monday is a day number; Week takes seconds.
    const Period week = Period::Week(row.Integer(0) * kSecondsPerDay);
    for (const auto board : {kScoreBoard, kHallBoard}) {
      GrantRewards(call, board, PlayerStandings(call, board, week), week);
    }
    GrantRewards(call, kClubBoard, ClubStandings(call, week), week);
  }
}

// A game that does not confirm what it credited gets each reward once, as its claim is answered; a reply
// that never reaches it loses them.
Json HandOutForGood(Call& call, AccountId caller) {
  // Rewards left from an earlier claim that did use ids come first, so a game that stops
  // confirming still gets them.
  Json rewards = Json::array();
  for (const auto& row :
       call.database.Run("SELECT reward FROM sent_rewards WHERE account = ? ORDER BY id", caller)) {
    rewards.push_back(ParseJson(row.Text(0)));
  }
  call.database.Run("DELETE FROM sent_rewards WHERE account = ?", caller);
  for (const auto& row :
       call.database.Run("DELETE FROM rewards WHERE account = ? RETURNING reward", caller)) {
    rewards.push_back(ParseJson(row.Text(0)));
  }
  return rewards;
}

void ForgetCredited(Call& call, AccountId caller, const std::vector<int64_t>& credited) {
  for (const int64_t id : credited) {
    // The account is part of the condition, so an id that belongs to another player deletes
    // nothing.
    call.database.Run("DELETE FROM sent_rewards WHERE id = ? AND account = ?", id, caller);
  }
}

// Every reward that the game has not confirmed, with its id, so that a reply lost on the way is made good by
// the next one and the game can tell a reward it has already credited.
Json HandOutUntilCredited(Call& call, AccountId caller) {
  // Moving the rewards gives each the id that it keeps over repeated claims. The copy must come
  // before the delete below.
  call.database.Run(
      "INSERT INTO sent_rewards (account, reward) SELECT account, reward FROM rewards WHERE account = ? "
      "ORDER BY rowid",
      caller);
  call.database.Run("DELETE FROM rewards WHERE account = ?", caller);
  Json rewards = Json::array();
  for (const auto& row :
       call.database.Run("SELECT id, reward FROM sent_rewards WHERE account = ? ORDER BY id", caller)) {
    Json reward = ParseJson(row.Text(1));
    reward["id"] = row.Integer(0);
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

}  // namespace

// Only growth counts. With 500 stored, a report of 650 adds a gain of 150 and a later 600 changes
// nothing. Without a stored total, the whole report is the gain.
void RecordTotal(Call& call, AccountId id, std::string_view board, int64_t total) {
  const auto known =
      call.database.First("SELECT total FROM totals WHERE board = ? AND account = ?", board, id);
  total = std::clamp<int64_t>(total, 0, kHighestTotal);
  const int64_t gain = total - (known ? known->Integer(0) : 0);
  if (gain <= 0) return;
  call.database.Run("INSERT OR REPLACE INTO totals VALUES (?, ?, ?)", board, id, total);
  // Further gains on the same day add to that day's row.
  call.database.Run(
      "INSERT INTO gains VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET amount = amount + ?4", board,
      Period::Day(call.now).firstDay, id, gain);
  call.database.Run("INSERT OR IGNORE INTO unsettled_weeks VALUES (?)", Period::Week(call.now).firstDay);
}

int64_t ClubGain(Call& call, int64_t club, Period period) {
  return call.database
      .First(
          "SELECT sum(amount) FROM gains JOIN members USING (account) "
          "WHERE club = ? AND board = ? AND day >= ? AND day < ?",
          club, kScoreBoard, period.firstDay, period.endDay)
      ->Integer(0);
}

Json GetPlayerBoard(Call& call) {
  const AccountId caller = call.Caller();
  const std::string board = call.Text("name");
  // The club board is refused here too, as its standings are built from the score board's gains
  // and it takes no totals of its own.
  if (board != kScoreBoard && board != kHallBoard) throw Refusal(kNotFound, "unknown board");
  RecordTotal(call, caller, board, call.Integer("score"));

  const Standings standings = PlayerStandings(call, board, AskedPeriod(call));
  Json reply = Board(call, board, standings, PlayerRow);
  reply["client"] = OwnRow(call, standings, caller, PlayerRow);
  return reply;
}

Json GetClubBoard(Call& call) {
  const AccountId caller = call.Caller();
  RecordTotal(call, caller, kScoreBoard, call.Integer("score"));

  const Standings standings = ClubStandings(call, AskedPeriod(call));
  Json reply = Board(call, kClubBoard, standings, ClubRow);
  const auto club = ClubOf(call, caller);
  // Null tells the game that the caller is in no club.
  reply["group"] = club ? OwnRow(call, standings, club->id, ClubRow) : Json();
  return reply;
}

Json CollectRewards(Call& call) {
  const AccountId caller = call.Caller();
  SettleFinishedWeeks(call);
  const Json* credited = FindMember(call.body, "credited");
  if (!credited) return HandOutForGood(call, caller);
  // Confirmed rewards must go before the rest are listed, or this reply would offer them again.
  ForgetCredited(call, caller, ReadJson<std::vector<int64_t>>(*credited));
  return HandOutUntilCredited(call, caller);
}

}  // namespace lumen::server
