// What rooms, matches and seats can say of themselves.

#include <limits>
#include <random>
#include <tuple>

#include "match/room.h"
#include "platform/rooms/view.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// An empty seat is still a Player with a default profile, so the client id tells whether it is
// taken.
bool IsTaken(const Player& seat) { return !seat.profile->client_id.empty(); }

}  // namespace

// Draws from 0 to 2147483647 without checking for an id already in use.
std::string NewRoomId() {
  std::random_device entropy;
  return std::to_string(std::uniform_int_distribution(0, std::numeric_limits<std::int32_t>::max())(entropy));
}

bool Player::IsMaster() const { return rooms::Client::Main().IsMaster(); }

void Player::Reset() {
  targetBall = ownerBall = BallType::none;
  selectedPocketIndex = -1;
  pocketballs.clear();
}

// Seats and cue ball are compared by content, so none of the three pointers may be null. Two seats
// count as equal when their profiles do, whatever their scores.
bool Match::operator==(const Match& other) const {
  const auto compared = [](const Match& m) {
    return std::tie(m.id, m.turn, m.isStarted, m.isBreak, m.isSetTargetball, m.allowPlaying, m.shot, m.round,
                    *m.player1, *m.player2, *m.cueball);
  };
  return compared(*this) == compared(other);
}

bool Match::IsActive() const { return IsTaken(*player1) || IsTaken(*player2); }

// A decided match is no longer ready, even with both seats taken.
bool Match::IsReady() const { return IsTaken(*player1) && IsTaken(*player2) && winner == TurnType::none; }

// By seat, not by the players' own `turn`, which changes when a winner moves up the bracket.
std::shared_ptr<Player> Match::GetWinner() const {
  if (winner == TurnType::none) return nullptr;
  return winner == TurnType::player1 ? player1 : player2;
}

bool Match::IsMyMatch(const std::shared_ptr<Profile>& profile) const {
  return SameProfile(profile, player1->profile) || SameProfile(profile, player2->profile);
}

// Own seat first, opponent second. A profile in neither seat is given player2 as its own, so ask
// IsMyMatch when that is possible.
std::array<std::shared_ptr<Player>, 2> Match::WhoAmI(const std::shared_ptr<Profile>& profile) const {
  if (SameProfile(profile, player1->profile)) return {player1, player2};
  return {player2, player1};
}

void Match::Report(State report) const {
  // Practice has no other phones to tell.
  if (GameManager::instance->IsPracticeMode()) return;
  GameManager::instance->view->Call("OnMatchReport", rooms::Target::others, id, turn, report);
}

}  // namespace lumen
