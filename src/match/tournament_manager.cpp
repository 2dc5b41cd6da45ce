/*
 * Keeps the bracket of a knockout tournament and moves winners through it. Init or Resume cuts the
 * flat match list into stages, and Init also seats the players of the first one. When a match is
 * won, AnnounceWin tells the room, OnSetWinner checks the claim, and SetWinner seats the winner in
 * the next match and starts waiting if that match is the local player's. Matches and players are
 * shared objects, so a winner sits in the old and the new match at once, and HasAdvanced builds on
 * that.
 */
#include "match/tournament_manager.h"

#include <algorithm>

#include "match/room.h"
#include "match/view_ids.h"
#include "platform/rooms/view.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Takes that many matches off the end of the list, as one stage.
TournamentManager::MatchList TakeStage(TournamentManager::MatchList& rest, size_t count, Match::Stage stage) {
  // Asking for more than is left takes what there is, so a small bracket simply gets empty earlier
  // stages. The matches are copied out before the erase, which makes `first` invalid.
  const auto first = rest.end() - static_cast<std::ptrdiff_t>(std::min(count, rest.size()));
  const TournamentManager::MatchList taken(first, rest.end());
  rest.erase(first, rest.end());
  for (const auto& match : taken) match->stage = stage;
  return taken;
}

// Seats are given by order of arrival, not by side of the bracket: whoever wins first becomes
// `player1`. The unfilled seat must already hold a player object whose turn is `none`. The
// winner's own `turn` is overwritten, and the finished match shares that object.
void TakeFirstFreeSeat(Match& match, const std::shared_ptr<Player>& player) {
  const bool isFirst = match.player1->turn == TurnType::none;
  (isFirst ? match.player1 : match.player2) = player;
  player->turn = isFirst ? TurnType::player1 : TurnType::player2;
  match.turn = TurnType::player1;
}

void ShowOnChart(const std::shared_ptr<Match>& match) { UIManager::instance->tournoment->UpdatePlace(match); }

}  // namespace

void TournamentManager::OnCreate() {
  view = rooms::View::Add(*this, kTournamentView);
  view->Register("SetWinner", this, &TournamentManager::OnSetWinner);
}

// Returns the local player's first match, or null when the lists form no bracket or the player is
// in none of the first matches.
std::shared_ptr<Match> TournamentManager::Init(const std::shared_ptr<Mode>& mode, const PlayerList& players,
                                               const MatchList& matches, const std::shared_ptr<Profile>& me) {
  this->mode = mode;
  if (!Resume(players, matches)) return nullptr;
  return SetGroups(FirstStage().matches, FirstStage().players, me);
}

// A knockout needs one match fewer than it has players: 8 go with 7, 4 with 3, 2 with 1. Anything
// else empties both lists and returns false. Running waits are stopped first, and seats are left
// as they came, since only Init assigns them.
bool TournamentManager::Resume(const PlayerList& players, const MatchList& matches) {
  StopAllRoutines();
  const size_t count = players.size();
  const bool isBracket = (count == 2 || count == 4 || count == 8) && matches.size() == count - 1;
  this->players = isBracket ? players : PlayerList();
  this->matches = isBracket ? matches : MatchList();
  isFinalDecided_ = false;

  MatchList rest = this->matches;
  // The stages must be cut in this order, since the list ends with the final. Of 7 matches, the
  // final is index 6, the semifinals 4 and 5, the quarter-finals 0 to 3.
  finalStage = {TakeStage(rest, 1, Match::Stage::final), {}};
  semiStage = {TakeStage(rest, 2, Match::Stage::semiFinal), {}};
  quarterStage = {TakeStage(rest, 4, Match::Stage::quarter), {}};
  FirstStage().players = this->players;
  return isBracket;
}

// Tells the size of the bracket by its earliest stage that has matches, so it is useful only once
// Resume has cut the list.
TournamentManager::MatchStage& TournamentManager::FirstStage() {
  if (!quarterStage.matches.empty()) return quarterStage;
  return semiStage.matches.empty() ? finalStage : semiStage;
}

std::shared_ptr<Match> TournamentManager::SetGroups(const MatchList& matches, const PlayerList& players,
                                                    const std::shared_ptr<Profile>& me) {
  std::shared_ptr<Match> mine;
  for (size_t index = 0; index < matches.size(); ++index) {
    Match& match = *matches[index];
    // Neighbours in the player list meet: match 0 gets players 0 and 1, match 3 gets 6 and 7.
    // Resume has made sure that there are two players for each match of the first stage.
    match.player1 = players.at(2 * index);
    match.player2 = players.at(2 * index + 1);
    match.player1->turn = match.turn = TurnType::player1;
    match.player2->turn = TurnType::player2;
    if (match.IsMyMatch(me)) mine = matches[index];
  }
  return mine;
}

void TournamentManager::AnnounceWin(int matchIndex) const {
  view->Call("SetWinner", rooms::Target::allViaServer, matchIndex, SignedInProfile().client_id);
}

// A claim counts only if its sender is a seated player naming itself, so nobody can advance
// someone else.
void TournamentManager::OnSetWinner(const rooms::Player& sender, int matchIndex,
                                    const std::string& winnerId) {
  // The lists may be left over from an earlier room.
  const bool isFromWinner =
      GameManager::instance->IsTournoment() && std::ranges::any_of(players, [&](const auto& player) {
        return player->actorNumber == sender.actorNumber && player->profile->client_id == winnerId;
      });
  if (!isFromWinner) return Log::Warning("Player {} cannot name that winner", sender.actorNumber);
  if (!IsDecidedHere(matchIndex, winnerId))
    return Log::Warning("Player {} claims match {} before it has been played here", sender.actorNumber,
                        matchIndex);
  SetWinner(matchIndex, winnerId);
}

// This phone plays its own match, and only its own end of that game decides it. The others' it cannot see.
bool TournamentManager::IsDecidedHere(int matchIndex, const std::string& winnerId) const {
  // An index out of range passes here because SetWinner turns it down with a warning of its own.
  if (matchIndex < 0 || matchIndex >= std::ssize(matches)) return true;
  const Match& match = *matches[matchIndex];
  if (!match.IsMyMatch(GameManager::instance->profile)) return true;
  const std::shared_ptr<Player> winner = match.GetWinner();
  return winner && winner->profile->client_id == winnerId;
}

// An unknown actor gives false, the same answer as a win that does not decide the final.
bool TournamentManager::SetWinner(int matchIndex, int actorIndex) {
  const auto found = std::ranges::find(players, actorIndex, &Player::actorNumber);
  return found != players.end() && SetWinner(matchIndex, (*found)->profile->client_id);
}

// True means that this call decided the final. False covers both a refused claim and a normal step
// up. The index is tested before HasAdvanced uses it to reach into the list.
bool TournamentManager::SetWinner(int matchIndex, const std::string& winnerId) {
  const bool isOpen = matchIndex >= 0 && matchIndex < std::ssize(matches) && !HasAdvanced(matchIndex);
  const std::shared_ptr<Match> match = isOpen && !winnerId.empty() ? matches[matchIndex] : nullptr;
  const bool isFirstSeat = match && match->player1->profile->client_id == winnerId;
  if (!isFirstSeat && !(match && match->player2->profile->client_id == winnerId)) {
    Log::Warning("Match {} has no such winner to advance", matchIndex);
    return false;
  }
  match->SetWinner(isFirstSeat ? TurnType::player1 : TurnType::player2);
  ShowOnChart(match);

  const std::shared_ptr<Match> next = NextMatch(matchIndex);
  // Meant as an assignment: it marks the final as decided, so a second claim for it is refused,
  // and returns true.
  if (!next) return isFinalDecided_ = true;
  // The winner must be seated before IsMyMatch is asked, since that depends on who sits in the
  // match.
  TakeFirstFreeSeat(*next, match->GetWinner());
  if (next->IsMyMatch(GameManager::instance->profile)) WaitForOpponent(next);
  onMatchChanged(next);
  ShowOnChart(next);
  return false;
}

std::shared_ptr<Match> TournamentManager::NextMatch(int matchIndex) const {
  switch (matches[matchIndex]->stage) {
    case Match::Stage::quarter:
      // Quarter-finals open the list, so their index is also their place in the stage: 0 and 1
      // lead to the first semifinal, 2 and 3 to the second.
      return semiStage.matches.at(matchIndex / 2);
    case Match::Stage::semiFinal:
      return finalStage.matches.front();
    default:
      return nullptr;
  }
}

// A match's `winner` cannot tell: the end of the game sets it before the winner announces itself.
bool TournamentManager::HasAdvanced(int matchIndex) const {
  const std::shared_ptr<Match> next = NextMatch(matchIndex);
  if (!next) return isFinalDecided_;
  // Compares player objects, not ids. Without this check a repeated claim would put the same
  // winner into the other seat of the next match too.
  const auto sitsInNext = [&next](const std::shared_ptr<Player>& seat) {
    return seat == next->player1 || seat == next->player2;
  };
  return sitsInNext(matches[matchIndex]->player1) || sitsInNext(matches[matchIndex]->player2);
}

// Any earlier wait is stopped, so only one can be pending. The callbacks hold the match itself,
// and once both seats are ready it becomes the room's current match, before ReadyupMatch is
// called.
void TournamentManager::WaitForOpponent(const std::shared_ptr<Match>& next) {
  Log::Info("{} waiting for opponent", SignedInProfile().client_id);
  c_w8ForMatch.Stop();
  c_w8ForMatch = MonoExtentions::Until(
      this, [next] { return next->IsReady(); },
      [next] {
        GameManager::instance->room->Match = next;
        GameManager::instance->ReadyupMatch(false);
      });
}

// Ends only the wait; the bracket and its seats stay as they are.
void TournamentManager::Cancel() { c_w8ForMatch.Stop(); }

}  // namespace lumen
