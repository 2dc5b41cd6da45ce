/*
 * Opens the leaderboard page and fills it with a board of players or clubs, either kept from
 * before or fetched. Both public requests go through `Open`, which lets one load run at a time;
 * `Show` and `OnFailed` end that load. The last reply of each kind is kept until `Forget`, which
 * also makes replies still under way count as stale.
 */
#include "social/leaderboard.h"

#include "platform/core/json.h"
#include "profile/profile.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/ui_leaderboard.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

UILeaderboard& Page() { return *UIManager::instance->leaderboard; }

// An unreadable reply becomes an empty result, not an exception, so that the caller can still end
// the load.
std::optional<Board> ReadBoard(const Respond& respond, bool isClub) {
  try {
    return Board::FromJson(respond.ParseData(), isClub, false);
  } catch (const std::exception& error) {
    Log::Warning(std::string("The leaderboard cannot be read: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace

void Leaderboard::OnStart() {
  // The end of any of the three periods closes the page, whichever board it shows.
  for (Event<>* periodEnd : {&Clock::onMidnight, &Clock::onWeekend, &Clock::onEndofMonth}) {
    periodEnd->Add(this, &Leaderboard::OnEndtimeReached);
  }
}

void Leaderboard::GetLeaderboard(const std::string& name, const std::string& type) {
  // Capturing by reference works because `Open` calls this before it returns; it must not be
  // stored for later.
  Open(name, type, false, [&](RespondCallback onReply, RespondCallback onError) {
    Services::social().Leaderboard(name, type, SignedInProfile().score, onReply, onError);
  });
}

void Leaderboard::GetClubLeaderboard(const std::string& name, const std::string& type,
                                     const std::string& clubID) {
  Open(name, type, true, [&](RespondCallback onReply, RespondCallback onError) {
    Services::social().LeaderboardClub(name, type, clubID, SignedInProfile().MyGroup().has_value(),
                                       SignedInProfile().score, onReply, onError);
  });
}

void Leaderboard::GetWeeklyBoard() { GetLeaderboard("weekly", "weekly"); }

void Leaderboard::GetClubWeeklyBoard() { GetClubLeaderboard("club", "weekly", SignedInProfile().ClubID()); }

void Leaderboard::Open(const std::string& name, const std::string& type, bool isClub,
                       const Request& request) {
  if (std::exchange(loadInProgress, true)) return;
  // By the time of the reply, the shell's page is the board itself.
  if (const UIState from = UIManager::instance->state; from != UIState::leaderboard) Page().lastState = from;
  Page().object().SetActive(true);
  Page().loading->SetActive(true);

  std::optional<Reply>& kept = isClub ? clubBoardData : boardData;
  // Both name and type must match; otherwise the new reply replaces the kept one.
  if (kept && kept->name == name && kept->type == type) return Show(*kept, isClub);

  const auto onReply = [this, &kept, name, type, isClub, asked = forgotten_](const Respond& respond) {
    // If the count was 0 when asked and `Forget` has made it 1, the reply is dropped. It leaves
    // `loadInProgress` alone, which may by now belong to a newer load.
    if (asked != forgotten_) return;
    const std::optional<Board> board = ReadBoard(respond, isClub);
    if (!board) return OnFailed();
    kept = Reply{name, type, *board};
    Show(*kept, isClub);
  };
  const auto onError = [this, asked = forgotten_](const Respond&) {
    if (asked == forgotten_) OnFailed();
  };
  request(WhileAlive(this, onReply), WhileAlive(this, onError));
}

void Leaderboard::Show(const Reply& reply, bool isClub) {
  loadInProgress = false;
  GenerateBoard(reply.board.rewards, reply.board.rows, reply.board.me, reply.type, isClub);
}

void Leaderboard::OnFailed() {
  // Without this, `Open` would refuse every later board.
  loadInProgress = false;
  Page().loading->SetActive(false);
}

void Leaderboard::GenerateBoard(const std::vector<int>& rewards, const std::vector<BoardMember>& board,
                                const BoardMember& me, const std::string& type, bool isClub) {
  Page().Initial(rewards, type, Page().lastState, isClub);
  Page().Generate(board, me, isClub);
}

void Leaderboard::Forget() {
  ++forgotten_;
  loadInProgress = false;
  boardData.reset();
  clubBoardData.reset();
}

void Leaderboard::OnEndtimeReached() {
  Page().ForceClose();
  // Returns to the page that `Open` noted, unless the player is already elsewhere.
  if (UIManager::instance->state == UIState::leaderboard) UIManager::instance->Switch(Page().lastState);
}

}  // namespace lumen
