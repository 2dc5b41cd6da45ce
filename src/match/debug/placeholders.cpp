/*
 * The bot's queries all read the current match through the global session, so they need one with a
 * room.
 */
#include "match/debug/placeholders.h"

#include "match/match.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "session/game_manager.h"

namespace lumen {

std::shared_ptr<Match> Bot::Match() const { return GameManager::instance->room->Match; }

bool Bot::IsMyTurn() const { return Match()->turn == myTurn; }

bool Bot::IsFirstRound() const { return !Match()->isBreak; }

Routine Bot::Play() {
  while (Match()->turnTime > 0) co_await NextFrame();
  // Tested once, after the clock has run out; then the routine ends.
  if (IsMyTurn() && IsFirstRound()) MoveBallAtStart();
}

void Bot::MoveBallAtStart() { Random::Range(0, 100); }

void Connector::OnSyncedInput() { Log::Info("sds"); }

}  // namespace lumen
