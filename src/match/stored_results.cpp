// What outlives a run: the win streaks, and the match that still waits for its verification.

#include "match/room.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "session/game_manager.h"
#include "session/secure_store.h"

namespace lumen {
namespace {

// Text that does not parse as a 16-bit number reads as a streak of 0, so callers need no check of
// their own.
int LoadStreak(std::string_view key) { return ParseNumber<std::int16_t>(SecureStore::Text(key)).value_or(0); }

template <class Enum>
Enum LoadEnum(std::string_view key) {
  // Every enum loaded this way must have a `none`, which stands in for text that names no value.
  return ParseEnum<Enum>(SecureStore::Text(key)).value_or(Enum::none);
}

// An unreadable record is logged and counts as missing.
template <class Record>
std::shared_ptr<Record> LoadRecord(std::string_view key) {
  std::shared_ptr<Record> record;
  const std::string text = SecureStore::Text(key);
  // The record is assigned only when parsing succeeds, so a failure inside the guard leaves it
  // null. Empty text skips parsing and so logs nothing.
  if (!text.empty()) Guarded(key, [&] { record = Record::FromJson(text); });
  return record;
}

template <class Record>
void StoreRecord(std::string_view key, const std::shared_ptr<Record>& record) {
  // Storing null is the way to delete a record, and ClearPendingVerification relies on it.
  if (!record) return Preferences::Remove(key);
  SecureStore::SetText(key, CompactJson(record->ToJson()));
}

}  // namespace

// Getter and setter have to spell the key alike, and this one starts with a small letter, unlike
// the other keys here.
int GameManager::WinGameInRow() { return LoadStreak("winGameInRow"); }

void GameManager::SetWinGameInRow(int wins) { SecureStore::SetText("winGameInRow", std::to_string(wins)); }

int GameManager::WinGameInRowAchiv() { return LoadStreak("WinGameInRowAchiv"); }

void GameManager::SetWinGameInRowAchiv(int wins) {
  SecureStore::SetText("WinGameInRowAchiv", std::to_string(wins));
}

bool GameManager::IsRatePopupShowed() { return SecureStore::Flag("IsRatePopupShowed"); }

void GameManager::SetIsRatePopupShowed(bool showed) { SecureStore::SetFlag("IsRatePopupShowed", showed); }

bool GameManager::VerifyMatchInProgress() { return SecureStore::Flag("VerifyMatchInProgress"); }

void GameManager::SetVerifyMatchInProgress(bool inProgress) {
  SecureStore::SetFlag("VerifyMatchInProgress", inProgress);
}

EndGameCondition GameManager::LastGameoverCondition() {
  return LoadEnum<EndGameCondition>("LastGameoverCondition");
}

void GameManager::SetLastGameoverCondition(EndGameCondition condition) {
  SecureStore::SetText("LastGameoverCondition", EnumName(condition));
}

TurnType GameManager::LastTurnType() { return LoadEnum<TurnType>("LastTurnType"); }

void GameManager::SetLastTurnType(TurnType turn) { SecureStore::SetText("LastTurnType", EnumName(turn)); }

// Each call parses the stored text again and returns a new object. Changes to it are lost unless
// they go back through SetLastMode; the same holds for LastMatch.
std::shared_ptr<Mode> GameManager::LastMode() { return LoadRecord<Mode>("LastMode"); }

void GameManager::SetLastMode(const std::shared_ptr<Mode>& mode) { StoreRecord("LastMode", mode); }

std::shared_ptr<Match> GameManager::LastMatch() { return LoadRecord<Match>("LastMatch"); }

void GameManager::SetLastMatch(const std::shared_ptr<Match>& match) { StoreRecord("LastMatch", match); }

// The flag goes down first, so it is at no step raised over records already removed. Mode and
// match lose their keys, while the two enums are overwritten with `none`, which is also what a
// missing value reads as.
void GameManager::ClearPendingVerification() {
  SetVerifyMatchInProgress(false);
  SetLastGameoverCondition(EndGameCondition::none);
  SetLastTurnType(TurnType::none);
  SetLastMode(nullptr);
  SetLastMatch(nullptr);
}

}  // namespace lumen
