// The side of a rejoin that comes back too late: the seat was kept for a while and then the match was given
// to the opponent, which the returning phone learns from nobody. It settles the loss itself, as the opponent
// did the win, and tells the player once.

#include <fmt/format.h>

#include "config/mode.h"
#include "match/room.h"
#include "match/settlement.h"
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
constexpr char secondPrizeEn[] = " You get {} {} for second place.";
constexpr char secondPrizeFa[] = " برای نفر دوم {} {} به شما می‌رسد.";
constexpr char coinBackEn[] = " {} {} come back to you.";
constexpr char coinBackFa[] = " برگشتی شما {} {} است.";
constexpr char coinsEn[] = "coin";
constexpr char coinsPluralEn[] = "coins";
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

// As a word before a noun ("100 coin entry fee"), or as the amount itself ("30 coins").
std::string CurrencyName(bool isFarsi, CurrencyType type, bool isAmount = false) {
  if (type != CurrencyType::coin) return isFarsi ? cashFa : cashEn;
  return isFarsi ? coinsFa : (isAmount ? coinsPluralEn : coinsEn);
}

std::string LossText(bool isFarsi, const std::string& opponent, const Mode& mode, bool isCup, int prize) {
  std::string text = fmt::format(fmt::runtime(isFarsi ? lostFa : lostEn), opponent);
  if (mode.fee > 0) {
    text += fmt::format(fmt::runtime(isFarsi ? feeLostFa : feeLostEn), mode.fee,
                        CurrencyName(isFarsi, mode.feeType));
  }
  if (prize <= 0) return text;
  const char* paid = isCup ? (isFarsi ? secondPrizeFa : secondPrizeEn) : (isFarsi ? coinBackFa : coinBackEn);
  return text + fmt::format(fmt::runtime(paid), prize, CurrencyName(isFarsi, mode.prizeType, true));
}

}  // namespace

void GameManager::TellOfMatchLostWhileAway() {
  std::string engine;
  std::shared_ptr<Room> stored;
  Guarded("lastIdleRoom", [&] { stored = LoadLastIdleRound(engine); });
  const std::shared_ptr<Match> match = stored ? MatchLeftInPlay(*stored, profile) : nullptr;
  if (!match) return;
  ClearMatchData();
  // A match that ended here and waits for its verification was settled by that, at the login.
  if (VerifyMatchInProgress()) return;

  stored->Match = match;
  room = stored;
  const std::shared_ptr<Player> opponent = Opponent();
  const std::string name = opponent && opponent->profile ? opponent->profile->name.value_or("") : "";
  const int prize = Settlement(*this, room->mode, EndGameCondition::rejoinLate, true).LosersPrize();
  uiManager->popup->ShowPopup(false, {.title = IsFarsi() ? lostTitleFa : lostTitleEn,
                                      .msg = LossText(IsFarsi(), name, *room->mode, IsTournoment(), prize),
                                      .cancelBtn = true,
                                      .cancelTitle = IsFarsi() ? okFa : okEn});
  // Paid as a match of an earlier run: no table and no result screens, and a crash meanwhile pays it at the
  // next login.
  EndGame(EndGameCondition::rejoinLate, Me()->turn, true);
}

}  // namespace lumen
