/*
 * Draws one match of the tournament chart: two seats, a state line and, for the final, the prize.
 * Init stores the mode and match, then fills the seats and picks the line from the match; Clear
 * goes through the same path with a blank match. SetReadyupTimer writes over the line while it
 * counts down and again when play begins. ShowState reads the stored match afresh each time, so it
 * can be called alone after the match has changed.
 */
#include "ui/lobby/ui_tournoment_place.h"

#include "config/mode.h"
#include "match/match.h"
#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "social/ui_chat.h"
#include "ui/text/fa.h"
#include "ui/text/in_language.h"
#include "ui/widgets/avatar_picture.h"
#include "ui/widgets/rank_badge.h"

namespace lumen {
namespace {

constexpr float kEmptySeatAlpha = 0.2f;

// The state lines, in English and in Persian.
struct Words {
  const char* en;
  const char* fa;
};
constexpr Words kStageNames[] = {
    {"Quarter", "یک چهارم نهایی"}, {"Semi Final", "نیمه نهایی"}, {"Final", "فینال"}};
constexpr Words kInProgress{"Match in progress", "بازی در جریان است"};
constexpr Words kUnderWay{"Match in progress...", "بازی در جریان است..."};
constexpr Words kAwaiting{"Awaiting players", "در انتظار بازیکنان"};

std::string Line(const Words& words) { return InPlayersLanguage(words.en, words.fa); }

// The seconds left, between words of the player's language.
std::string CountdownLine(int seconds) {
  const std::string count = std::to_string(seconds);
  return SpeaksPersian() ? "شروع تا " + count + " ثانیه دیگر" : "Starting in ... " + count;
}

// An empty client_id marks a free seat: its rank icon is hidden and its avatar faded. The loser's
// shade is taken off here, so ShowState has to run afterwards to put it back on a decided match.
void ShowSeat(const UITournomentPlace::PlayerUI& seat, const Profile& profile) {
  ShowAvatar(profile.data.avatar, *seat.avatarIcon, *seat.downloadedAvatarIcon);
  seat.nameLbl->SetText(profile.name.value_or(""));
  ShowRank(profile.rank, *seat.rankIcon, *seat.rankLbl);
  const bool isTaken = !profile.client_id.empty();
  seat.rankIcon->object().SetActive(isTaken);
  seat.avatarIcon->SetAlpha(isTaken ? 1 : kEmptySeatAlpha);
  seat.loseFg->SetActive(false);
}

// After a Persian name the word is drawn on the left, so the space that parts them is the one behind it.
std::string WinnerLine(const std::string& name) {
  if (SpeaksPersian()) return name + " برنده شد!";
  // The test for an empty name comes first because back() on an empty string is undefined.
  const bool endsInPersian = !name.empty() && Fa::isFarsi(DecodeUtf8(name).back());
  return name + " Wins!" + (endsInPersian ? " " : "");
}

}  // namespace

void UITournomentPlace::Init(const std::shared_ptr<Mode>& newMode, const std::shared_ptr<Match>& newMatch) {
  mode = newMode;
  match = newMatch;
  ShowSeat(player1, *match->player1->profile);
  ShowSeat(player2, *match->player2->profile);
  // The mode can still be null when Clear runs before the first tournament, and only the final has
  // the prize widgets.
  if (type == Type::final && mode) ShowPrize();
  ShowState();
}

void UITournomentPlace::Clear() {
  player1.winIcon->Restart();
  player2.winIcon->Restart();
  borderTween->SetEnabled(false);
  borderTween->ResetToBeginning();
  Init(mode, std::make_shared<Match>());
}

void UITournomentPlace::ShowPrize() {
  matchPrizeIcon->SetSpriteName(mode->prizeType == CurrencyType::coin ? coinIcon : cashIcon);
  matchPrizeLbl->SetText(std::to_string(mode->firstPrize));
}

void UITournomentPlace::ShowState() {
  // The array is indexed by Type, so its rows must keep the enum's order: semi is 1 and gives
  // "Semi Final".
  if (!match->IsActive()) return SetStateLine(Line(kStageNames[static_cast<int>(type)]), deactiveColor);
  if (match->IsPlaying()) return SetStateLine(Line(kInProgress), activeColor);
  if (match->GetWinner()) return ShowWinner();
  SetStateLine(Line(kAwaiting), deactiveColor);
}

void UITournomentPlace::ShowWinner() {
  const bool firstHasWon = match->winner == TurnType::player1;
  (firstHasWon ? player2 : player1).loseFg->SetActive(true);
  player1.winIcon->Play(firstHasWon);
  player2.winIcon->Play(!firstHasWon);
  SetStateLine(WinnerLine(match->GetWinner()->profile->name.value_or("")), winColor);
}

void UITournomentPlace::SetStateLine(const std::string& text, Color color) {
  gameInfoLbl->SetText(text);
  gameInfoLbl->color = color;
}

void UITournomentPlace::SetReadyupTimer(float time, bool isRejoin, std::function<void()> onDone) {
  // Both ways into play end here: the timer's end and a rejoin. The callbacks capture this but the
  // timer is handed to GameManager::instance, hence the WhileAlive wrappers.
  const auto begin = WhileAlive(this, [this, onDone = std::move(onDone)] {
    borderTween->SetEnabled(false);
    borderTween->JumpToEnd();
    SetStateLine(Line(kUnderWay), activeColor);
    onDone();
  });
  // A rejoining player gets no countdown, and onDone runs before this method returns.
  if (isRejoin) return begin();

  borderTween->PlayForward();
  const auto count = WhileAlive(this, [this, time](float elapsed) {
    // The cast drops the fraction: with a time of 5 and 0.4 elapsed, 4.6 is shown as 4.
    SetStateLine(CountdownLine(static_cast<int>(time - elapsed)), activeColor);
  });
  MonoExtentions::Timer(GameManager::instance, time, count, begin);
}

void UITournomentPlace::ShowMatchReport(TurnType turn, const std::string& report) {
  (turn == TurnType::player1 ? player1 : player2).report->Init(report).ShowChat();
}

}  // namespace lumen
