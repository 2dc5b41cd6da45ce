// What the two players learn of each other's cues.

#include "economy/cue_manager.h"
#include "match/room.h"
#include "platform/core/json.h"
#include "platform/rooms/view.h"
#include "profile/peer_limits.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// Throws unless the text is a cue's record of a length that a game would send.
std::shared_ptr<CueParameters> ReadCue(std::string_view text) {
  // The length is checked before parsing, so an overlong text is refused without being parsed.
  if (text.size() > peer_limits::kLongestCue) throw JsonError("longer than any cue");
  auto cue = CueParameters::FromJson(text);
  KeepToPeerLimits(*cue);
  return cue;
}

// Throws unless the text is a list of cues; a game owns no more than the catalogue holds.
std::vector<std::shared_ptr<CueParameters>> ReadCues(const rooms::Bytes& text) {
  if (text.size() > peer_limits::kLongestCues) throw JsonError("longer than any list of cues");
  const Json list = ParseJson(std::string(text.begin(), text.end()));
  if (!list.is_array()) throw JsonError("not a list");
  if (list.size() > peer_limits::kMostCues) throw JsonError("more cues than there are");
  std::vector<std::shared_ptr<CueParameters>> cues;
  // Each entry becomes text again so that it passes the same length check and limits as a single
  // cue. One bad entry throws, and the whole list is refused with it.
  for (const Json& cue : list) cues.push_back(ReadCue(CompactJson(cue)));
  return cues;
}

}  // namespace

void GameManager::SelectCueOnline(const std::string& cue, bool allowExtraXp, int extraXp, bool allowCoinBack,
                                  int coinBack) {
  Player& opponent = *Opponent();
  try {
    // A throw comes before the assignment, so an unreadable cue leaves the opponent's earlier cue
    // and bonus values as they were.
    opponent.profile->data.cue = ReadCue(cue);
  } catch (const std::exception& error) {
    return Log::Warning("The opponent's cue is unreadable: {}", error.what());
  }
  Log::Info("Opponent Select or update cue: {}", opponent.profile->data.cue->name);
  opponent.allowExtraXp = allowExtraXp;
  opponent.currentExtraXp = extraXp;
  opponent.allowCoinBack = allowCoinBack;
  opponent.coinBack = coinBack;
  // During this player's own turn the cue is only stored, and the visuals stay.
  if (!IsMyTrun()) CueManager::instance->SetCueVisuals(opponent.profile->data.cue);
}

// Sends a request only while the stored list is empty; OnReceivePlayerCues then runs the callback
// when the answer comes. With a list at hand the callback runs at once.
void GameManager::RequestOpponentCues() {
  if (Opponent()->profile->data.cues.empty()) {
    view->Call("OnRequestForCues", Opponent()->roomPlayer);
  } else if (const Callback onReceived = onPlayerCueListReceived) {
    onReceived();
  }
}

void GameManager::OnRequestForCues() {
  cuesAnswer_.Ask(this, [this] {
    if (profile->data.cues.empty()) return;
    Json open = Json::array();
    for (const auto& cue : profile->data.cues) {
      // If no cue is open, an empty array is sent. The receiver still runs its callback, but its
      // list stays empty, so its next RequestOpponentCues asks again.
      if (cue->isOpen) open.push_back(cue->ToJson());
    }
    const std::string text = AsciiJson(open);
    view->Call("OnReceivePlayerCues", Opponent()->roomPlayer, rooms::Bytes(text.begin(), text.end()));
  });
}

void GameManager::OnReceivePlayerCues(const rooms::Bytes& cues) {
  try {
    // The list is replaced only once all of it has been read; a refused one leaves the old list
    // and runs no callback.
    Opponent()->profile->data.cues = ReadCues(cues);
  } catch (const std::exception& error) {
    return Log::Warning("The opponent's cues are unreadable: {}", error.what());
  }
  if (const Callback onReceived = onPlayerCueListReceived) onReceived();
}

}  // namespace lumen
