// The side of a rejoin that comes back too late: the seat was kept for a while and then the match was given
// to the opponent, which the returning phone learns from nobody.

#include <fmt/format.h>

#include "config/mode.h"
#include "match/room.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

constexpr char lostTitleEn[] = "Match lost";
constexpr char lostTitleFa[] = "بازی را باختید";
constexpr char lostEn[] = "You were away too long and lost the match against {}.";
constexpr char lostFa[] = "مدت زیادی دور بودید و بازی با {} را باختید.";
constexpr char feeLostEn[] = " Your {} {} entry fee is lost.";
constexpr char feeLostFa[] = " ورودی {} {} شما از دست رفت.";
constexpr char coinsEn[] = "coin";
constexpr char coinsFa[] = "سکه";
constexpr char cashEn[] = "cash";
constexpr char cashFa[] = "پول نقد";
constexpr char okEn[] = "Ok";
constexpr char okFa[] = "باشه";

// The unfinished match of a stored room in which this player has a seat; null for practice and for none.
std::shared_ptr<Match> MatchLeftInPlay(const Room& room, const std::shared_ptr<Profile>& me) {
  if (!room.mode || room.mode->isPractice) return nullptr;
  for (const std::shared_ptr<Match>& match : room.matches) {
    if (match->IsMyMatch(me)) return match->winner == TurnType::none ? match : nullptr;
  }
  return nullptr;
}

std::string LossText(bool isFarsi, const std::string& opponent, const Mode& mode) {
  std::string text = fmt::format(fmt::runtime(isFarsi ? lostFa : lostEn), opponent);
  if (mode.fee <= 0) return text;
  const bool isCoin = mode.feeType == CurrencyType::coin;
  return text + fmt::format(fmt::runtime(isFarsi ? feeLostFa : feeLostEn), mode.fee,
                            isCoin ? (isFarsi ? coinsFa : coinsEn) : (isFarsi ? cashFa : cashEn));
}

}  // namespace

void GameManager::TellOfMatchLostWhileAway() {
  std::string engine;
  std::shared_ptr<Room> stored;
  Guarded("lastIdleRoom", [&] { stored = LoadLastIdleRound(engine); });
  const std::shared_ptr<Match> match = stored ? MatchLeftInPlay(*stored, profile) : nullptr;
  if (!match) return;
  ClearMatchData();
  const std::shared_ptr<Player> opponent = match->WhoAmI(profile)[1];
  const std::string name = opponent && opponent->profile ? opponent->profile->name.value_or("") : "";
  uiManager->popup->ShowPopup(false, {.title = IsFarsi() ? lostTitleFa : lostTitleEn,
                                      .msg = LossText(IsFarsi(), name, *stored->mode),
                                      .cancelBtn = true,
                                      .cancelTitle = IsFarsi() ? okFa : okEn});
}

}  // namespace lumen
