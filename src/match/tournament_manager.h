#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace lumen {

namespace rooms {
struct Player;
class View;
}  // namespace rooms

struct Match;
struct Mode;
struct Player;
struct Profile;

// The bracket of a tournament room. It shares the room's records: one player sits in several matches. Winners
// announce themselves through the server, so every phone advances them in the same order.
class TournamentManager : public Component {
 public:
  using MatchList = std::vector<std::shared_ptr<Match>>;
  using PlayerList = std::vector<std::shared_ptr<Player>>;

  // One column of the bracket. Only the first stage lists its players.
  struct MatchStage {
    MatchList matches;
    PlayerList players;
  };

  // Builds the bracket and gives this player's first match; null without one, or unless 2, 4 or 8 play.
  std::shared_ptr<Match> Init(const std::shared_ptr<Mode>& mode, const PlayerList& players,
                              const MatchList& matches, const std::shared_ptr<Profile>& me);
  // Carries on with a bracket that is under way, for a player who rejoins. False when the lists make none.
  bool Resume(const PlayerList& players, const MatchList& matches);
  // Pairs the players in their order, and gives the match of `me`.
  static std::shared_ptr<Match> SetGroups(const MatchList& matches, const PlayerList& players,
                                          const std::shared_ptr<Profile>& me);

  // Tells the whole room, this phone included, that the local player has won that match.
  void AnnounceWin(int matchIndex) const;
  // Advances the winner; true when that decided the final. It is ignored unless that player sits in that
  // match and nobody has advanced from it yet.
  bool SetWinner(int matchIndex, const std::string& winnerId);
  bool SetWinner(int matchIndex, int actorIndex);
  // Stops waiting for the next match.
  void Cancel();

  std::shared_ptr<Mode> mode;
  PlayerList players;
  MatchList matches;
  MatchStage quarterStage, semiStage, finalStage;
  Event<const std::shared_ptr<Match>&> onMatchChanged;
  Ref<rooms::View> view;  // Made at creation.

 protected:
  void OnCreate() override;

 private:
  void OnSetWinner(const rooms::Player& sender, int matchIndex, const std::string& winnerId);
  MatchStage& FirstStage();
  // Null after the final.
  std::shared_ptr<Match> NextMatch(int matchIndex) const;
  bool HasAdvanced(int matchIndex) const;
  // False for a claim on the local player's own match that its own game has not reached.
  bool IsDecidedHere(int matchIndex, const std::string& winnerId) const;
  void WaitForOpponent(const std::shared_ptr<Match>& next);

  bool isFinalDecided_ = false;
  RoutineHandle c_w8ForMatch;
};

}  // namespace lumen
