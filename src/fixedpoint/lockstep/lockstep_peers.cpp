// What a session tells its peers, and what it does with what they tell it.

#include <algorithm>
#include <stdexcept>

#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "platform/core/log.h"

namespace lumen::Keelson {
namespace {

// Throws when the id inside a payload is not that of the player who sent it, which ends the
// handling of the event before it has changed anything.
void RequireAuthor(uint8_t claimedId, const KSPlayer& sender) {
  if (claimedId != sender.ID()) throw std::invalid_argument("It speaks for another player");
}

// Start and checksum events both carry a SyncedInfo, and its playerId has to be the sender's own.
SyncedInfo DecodeOwnInfo(const Payload& content, const KSPlayer& sender) {
  SyncedInfo info = SyncedInfo::Decode(content);
  RequireAuthor(info.playerId, sender);
  return info;
}

}  // namespace

void AbstractLockstep::RaiseEvent(uint8_t eventCode, const Payload& message,
                                  const ICommunicator::Receivers& toPlayers) {
  if (IsOnline()) setup.communicator->OpRaiseEvent(eventCode, message, /*reliable=*/true, toPlayers);
}

void AbstractLockstep::SendControl(uint8_t control) {
  // The payload is a single byte, which the receiver takes from the front of the content and hands
  // to OnControlReceived.
  RaiseEvent(SIMULATION_CODE, {control}, GetActivePlayers());
}

void AbstractLockstep::CheckGameStart() {
  const auto wasHeard = [](const auto& entry) { return entry.second->sentSyncedStart; };
  // Until each player's start has been heard, every call announces the local player again instead
  // of starting.
  if (IsReplaying() || std::ranges::all_of(players, wasHeard)) return RunSimulation(/*firstRun=*/false);
  RaiseEvent(SYNCED_GAME_START_CODE, SyncedInfo::Encode({.playerId = localPlayer->ID()}));
}

void AbstractLockstep::UpdateData() {
  if (IsReplaying()) return;
  const auto gathered = std::make_shared<SyncedData>(localPlayer->ID(), ticks_);
  setup.GetLocalData(gathered->inputData);
  // Stored before the send, because GetSendData takes what goes out from the player.
  localPlayer->AddData(gathered);
  if (IsOnline())
    RaiseEvent(SEND_CODE, SyncedData::Encode(localPlayer->GetSendData(ticks_, 1)), GetActivePlayers());
}

void AbstractLockstep::SendInfoChecksum(int tick) {
  if (IsReplaying()) return;
  const SyncedInfo info{localPlayer->ID(), tick, GetChecksumForSyncedInfo()};
  // The session's own checksum goes into the ring first, since OnChecksumReceived compares the
  // peers' values with what the ring holds.
  bufferSyncedInfo_.Set(info);
  bufferSyncedInfo_.MoveNext();
  RaiseEvent(CHECKSUM_CODE, SyncedInfo::Encode(info));
}

// It takes as many votes as there are other active players, but they may all come from one of them.
void AbstractLockstep::CheckDrop(KSPlayer& player) {
  // With one active player the threshold below is 0, which a player without votes would reach, so
  // the count has to be positive first.
  if (&player == localPlayer.get() || player.dropped || player.dropCount <= 0) return;
  // With four active players the threshold is 4 - 1 = 3: a dropCount of 2 returns here and 3 goes
  // on.
  if (player.dropCount < std::ssize(GetActivePlayers()) - 1) return;
  compoundStats.globalStats.ResetCount(counters::kPanic);
  // Set at once, so that a further call returns at the first test and the disconnection is queued
  // a single time.
  player.dropped = true;
  Log::Info("Player dropped (stopped sending input)");
  // The callback waits for the tick after the present synced data tick. It captures the id and
  // looks up no player.
  delegatesToExecute[GetSyncedDataTick() + 1].push_back(
      [this, id = player.ID()] { setup.OnPlayerDisconnection(id); });
}

void AbstractLockstep::DropLagPlayers() {
  const int referenceTick = GetRefTick(GetSyncedDataTick());
  // In the first ticks the reference tick is negative, as with tick 3 and a window of 10, and no
  // input can be missing yet.
  if (referenceTick < 0) return;
  for (const auto& [id, player] : players) {
    if (player->IsDataReady(referenceTick)) continue;
    // The local vote is counted here directly; the peers learn of it from the records sent below.
    ++player->dropCount;
    CheckDrop(*player);
    const SyncedDataList vote = player->GetSendDataForDrop(localPlayer->ID(), 1);
    if (!vote.empty()) RaiseEvent(SEND_CODE, SyncedData::Encode(vote));
  }
}

KSPlayer& AbstractLockstep::RequirePlayer(int playerId) const {
  // The range is tested before the lookup because the key is a byte: 257 would otherwise narrow to
  // 1 and find a different player.
  const auto found = std::in_range<uint8_t>(playerId) ? players.find(playerId) : players.end();
  if (found == players.end())
    throw std::invalid_argument("The session has no player " + std::to_string(playerId));
  return *found->second;
}

// Everything is decoded and checked before anything is stored.
void AbstractLockstep::OnEventDataReceived(uint8_t eventCode, const Payload& content, int senderId) {
  // Event codes outside the session's range are ignored before the sender is looked up, so they
  // never throw for an unknown player.
  if (eventCode < SYNCED_GAME_START_CODE || eventCode > SEND_CODE) return;
  // Keeps the session alive until this method returns, since a handler may end it and release the
  // last other reference.
  const auto self = shared_from_this();
  KSPlayer& sender = RequirePlayer(senderId);
  if (eventCode == SYNCED_GAME_START_CODE) {
    DecodeOwnInfo(content, sender);
    sender.sentSyncedStart = true;
  } else if (eventCode == CHECKSUM_CODE) {
    OnChecksumReceived(DecodeOwnInfo(content, sender));
  } else if (eventCode == SEND_CODE) {
    OnInputReceived(SyncedData::Decode(content), sender);
  } else if (!content.empty()) {
    OnControlReceived(content.front());
  }
}

void AbstractLockstep::OnControlReceived(uint8_t control) {
  // A byte that matches none of the cases changes nothing.
  switch (control) {
    case SIMULATION_EVENT_PAUSE:
      return Pause();
    case SIMULATION_EVENT_RUN:
      return Run();
    case SIMULATION_EVENT_END:
      return End();
  }
}

void AbstractLockstep::OnChecksumReceived(const SyncedInfo& info) {
  if (RequirePlayer(info.playerId).dropped) return;
  // Only an own entry of the same tick with another checksum counts as a mismatch. A tick that the
  // ring does not hold matches nothing and leaves the result true.
  checksumOk = std::ranges::none_of(bufferSyncedInfo_.buffer(), [&info](const SyncedInfo& own) {
    return own.tick == info.tick && own.checksum != info.checksum;
  });
}

void AbstractLockstep::OnInputReceived(const SyncedDataList& records, const KSPlayer& sender) {
  if (records.empty()) return;
  const SyncedData& first = *records.front();
  KSPlayer& owner = RequirePlayer(first.inputData->ownerID);
  // A drop vote carries records of the player it is against, so its author is dropFromPlayerId.
  // When player 2 votes against player 3, the owner is 3 and the author must be 2. Plain input
  // must come from its owner.
  RequireAuthor(first.dropPlayer ? first.dropFromPlayerId : owner.ID(), sender);
  if (owner.dropped) return;

  OnSyncedDataReceived(owner, records);
  // This only raises the count. CheckDrop weighs it the next time DropLagPlayers finds the owner's
  // input missing. Votes against the local player or from a dropped sender do not count.
  if (first.dropPlayer && &owner != localPlayer.get() && !sender.dropped) ++owner.dropCount;
}

}  // namespace lumen::Keelson
