#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace lumen {

struct Match;
struct Mode;
struct Player;
struct Profile;

// The bracket of a tournament room. It shares the room's records: one player sits in several matches.
class TournamentManager : public Component {
 public:
  using MatchList = std::vector<std::shared_ptr<Match>>;
  using PlayerList = std::vector<std::shared_ptr<Player>>;

  // Builds the bracket and gives this player's first match; null without one, or unless 2, 4 or 8 play.
  std::shared_ptr<Match> Init(const std::shared_ptr<Mode>& mode, const PlayerList& players,
                              const MatchList& matches, const std::shared_ptr<Profile>& me);
  // Advances the winner. True when that decided the final.
  bool SetWinner(int matchIndex, const std::string& winnerId);
  // Stops waiting for the next match.
  void Cancel();

  std::shared_ptr<Mode> mode;
  PlayerList players;
  MatchList matches;
  Event<const std::shared_ptr<Match>&> onMatchChanged;
};

}  // namespace lumen
