#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "match/match.h"
#include "platform/scene/component.h"

namespace lumen {

class Grid;
class Label;
class UITournomentPlace;
class Widget;
struct Mode;

// The tournament page: the players who are ready while the room fills, then the bracket's chart.
class UITournoment : public Component {
 public:
  enum class State { readyup, chart, gameResult };
  using MatchList = std::vector<std::shared_ptr<Match>>;

  void Init(const std::shared_ptr<Mode>& mode);
  void SetMaxPlayers(int players);
  void SetState(State state, const MatchList& matches = {});
  void ResetPlayersReadyIcons();
  void SetReadyPlayers(int readyCount);

  // Fills the chart, and calls back when the player has had time to see that the room is full.
  void OnTournomentReady(const std::shared_ptr<Mode>& mode, const MatchList& matches,
                         std::function<void()> onReady);
  void ClearPlaces();
  void InitialPlaces(const MatchList& matches);
  void UpdatePlace(const std::shared_ptr<Match>& match);
  void OnReadyupMatch(const std::shared_ptr<Match>& match, bool isRejoin, std::function<void()> onCountdown);
  void ReportMatch(int matchId, TurnType turn, MatchReport state);

  Ref<Widget> readyupRoot, chartRoot;
  Ref<Label> readyupStatusLbl;
  std::shared_ptr<Mode> mode;
  std::vector<Ref<UITournomentPlace>> quarterPlaces, semifinalPlaces;
  Ref<UITournomentPlace> finalPlace;
  Ref<Grid> chartGrid, readyupGrid;
  Ref<SceneObject> quarterGroup, semiGroup, finalGroup;
  std::vector<Ref<SceneObject>> readyPlayers;  // Each carries a tween, and its parent is its slot.
  std::vector<Match::MatchState> reports;
  std::vector<Match::MatchState> reportsFa;  // the same reports in Persian
};

}  // namespace lumen
