/*
 * Runs the tournament page, which has a ready-up view with one seat per player and a chart of
 * quarter-finals, semi-finals and final. The number of players first decides which seats and
 * stages exist, then ready counts light the seats. Once the tournament is ready, its mode is
 * stored and the chart is cleared and filled. Later updates, countdowns and shot reports look up
 * the place that holds the match and pass the work to it. A match without a place is ignored,
 * except that its countdown callback still runs.
 */
#include "ui/lobby/ui_tournoment.h"

#include <algorithm>

#include "config/mode.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_tournoment_place.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using Places = std::vector<Ref<UITournomentPlace>>;

constexpr MatchStage kStages[] = {MatchStage::quarter, MatchStage::semiFinal, MatchStage::final};
constexpr float kSlotLayoutDelay = 0.05f;
constexpr float kPauseBeforeChart = 2;
constexpr float kCountdownSeconds = 3;

// The final is wrapped in a list of one, so loops over the stages can treat all three alike.
Places PlacesOf(const UITournoment& page, MatchStage stage) {
  if (stage == MatchStage::final) return {page.finalPlace};
  return stage == MatchStage::quarter ? page.quarterPlaces : page.semifinalPlaces;
}

// Both are empty when the chart does not show that match.
Ref<UITournomentPlace> FindPlace(const Places& places, int matchId) {
  for (const Ref<UITournomentPlace>& place : places) {
    // A place without a match yet has nothing to compare and is passed over.
    if (place->match && place->match->id == matchId) return place;
  }
  return nullptr;
}

// The final has a single place, which is returned without comparing ids, so it is found even
// before a match has been put there. In the other stages the match must already be on the chart.
Ref<UITournomentPlace> FindPlace(const UITournoment& page, const Match& match) {
  return match.stage == MatchStage::final ? page.finalPlace
                                          : FindPlace(PlacesOf(page, match.stage), match.id);
}

bool IsFarsi() { return GameManager::instance->IsFarsi(); }

void SetPulsing(const SceneObject& readyIcon, bool isPulsing) {
  Tween& pulse = *readyIcon.Get<Tween>();
  // Resetting comes first in both cases, so an icon that stops pulsing rests at its starting look
  // and not halfway.
  pulse.ResetToBeginning();
  pulse.SetEnabled(isPulsing);
}

}  // namespace

// Sizes the page without storing the mode; OnTournomentReady does that.
void UITournoment::Init(const std::shared_ptr<Mode>& mode) { SetMaxPlayers(mode->maxPlayers); }

void UITournoment::SetMaxPlayers(int players) {
  for (int slot = 0; slot < std::ssize(readyPlayers); ++slot)
    readyPlayers[slot]->Parent()->SetActive(slot < players);
  // With 8 players all three groups show, with 4 the semi-finals and final, and with 2 the final
  // alone.
  quarterGroup->SetActive(players >= 8);
  semiGroup->SetActive(players >= 4);
  finalGroup->SetActive(players >= 2);
  chartGrid->Reposition();
  // The seats were switched just above, and their grid is laid out again after a short wait.
  MonoExtentions::Wait(this, kSlotLayoutDelay, [this] { readyupGrid->Reposition(); });
}

void UITournoment::SetState(State state, const MatchList& matches) {
  // The views are hidden by transparency and stay active. A state that is neither of the two hides
  // both.
  readyupRoot->SetAlpha(state == State::readyup ? 1 : 0);
  chartRoot->SetAlpha(state == State::chart ? 1 : 0);
  if (state == State::chart) InitialPlaces(matches);
  if (state != State::readyup) return;
  // Every seat is darkened before one is lit, so nothing remains from an earlier search.
  ResetPlayersReadyIcons();
  SetReadyPlayers(1);
  readyupStatusLbl->SetText(IsFarsi() ? "در انتظار بازیکنان ..." : "Waiting For players ...");
}

void UITournoment::ResetPlayersReadyIcons() {
  for (const Ref<SceneObject>& icon : readyPlayers) {
    icon->SetActive(false);
    SetPulsing(*icon, true);
  }
}

void UITournoment::SetReadyPlayers(int readyCount) {
  // With 3 ready out of 8, seats 0 to 2 light up and 0 and 1 stop pulsing; the loop below darkens
  // 3 to 7, and seat 2 is left pulsing. A count above the number of seats lights them all.
  for (int slot = 0; slot < readyCount && slot < std::ssize(readyPlayers); ++slot) {
    if (slot > 0) SetPulsing(*readyPlayers[slot - 1], false);
    readyPlayers[slot]->SetActive(true);
  }
  // Seats of players who have left go dark again, and the newest lit one pulses.
  for (int slot = std::max(readyCount, 0); slot < std::ssize(readyPlayers); ++slot) {
    readyPlayers[slot]->SetActive(false);
    SetPulsing(*readyPlayers[slot], true);
  }
  // The bounds keep the index valid: a count of 0 has no newest seat, and one beyond the seats has
  // no icon.
  if (readyCount > 0 && readyCount <= std::ssize(readyPlayers))
    SetPulsing(*readyPlayers[readyCount - 1], true);
}

void UITournoment::OnTournomentReady(const std::shared_ptr<Mode>& mode, const MatchList& matches,
                                     std::function<void()> onReady) {
  // Stored before the chart is filled, because InitialPlaces hands this member to each place.
  this->mode = mode;
  // A player who rejoins has not been through the search, which lays the chart out.
  SetMaxPlayers(mode->maxPlayers);
  readyupStatusLbl->SetText(IsFarsi() ? "در حال شروع..." : "Starting...");
  // Filling touches only places that receive a match, so without clearing, the others would keep
  // the last tournament's.
  ClearPlaces();
  InitialPlaces(matches);
  // The wait runs on the UI manager and not on this page, so it does not depend on the page.
  MonoExtentions::Wait(UIManager::instance, kPauseBeforeChart, std::move(onReady));
}

void UITournoment::ClearPlaces() {
  for (const MatchStage stage : kStages) {
    for (const Ref<UITournomentPlace>& place : PlacesOf(*this, stage)) place->Clear();
  }
}

void UITournoment::InitialPlaces(const MatchList& matches) {
  for (const MatchStage stage : kStages) {
    const Places places = PlacesOf(*this, stage);
    auto next = places.begin();
    for (const std::shared_ptr<Match>& match : matches) {
      // Matches take the places of their stage in list order: from Q1, S1, Q2 the quarter places
      // get Q1 and Q2, and the first semi-final place gets S1. Matches beyond the last place are
      // left out.
      if (match->stage == stage && next != places.end()) (*next++)->Init(mode, match);
    }
  }
}

void UITournoment::UpdatePlace(const std::shared_ptr<Match>& match) {
  if (const auto place = FindPlace(*this, *match)) place->Init(mode, match);
}

void UITournoment::OnReadyupMatch(const std::shared_ptr<Match>& match, bool isRejoin,
                                  std::function<void()> onCountdown) {
  const auto place = FindPlace(*this, *match);
  // With no place to count down in, the callback runs at once, so the caller is not left waiting.
  if (!place) return onCountdown();
  place->SetReadyupTimer(kCountdownSeconds, isRejoin, std::move(onCountdown));
}

void UITournoment::ReportMatch(int matchId, TurnType turn, MatchReport state) {
  const std::vector<Match::MatchState>& texts = IsFarsi() ? reportsFa : reports;
  const auto report = std::ranges::find(texts, state, &Match::MatchState::state);
  // A state without a text in the chosen language shows nothing.
  if (report == texts.end()) return;
  for (const MatchStage stage : kStages) {
    // Only the id is known here, so the stages are searched in turn. The final is compared by id
    // as well, unlike in the lookup by match.
    const auto place = FindPlace(PlacesOf(*this, stage), matchId);
    if (!place) continue;
    place->ShowMatchReport(turn, report->message);
    // A match that others have begun reads as in progress in every window. An end waits for the winner's
    // own word, which the last shooter's report does not give.
    if (state == MatchReport::started) place->ShowState();
    return;
  }
}

}  // namespace lumen
