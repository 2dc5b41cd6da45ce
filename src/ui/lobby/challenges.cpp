/*
 * Works out the hours, captions and push message with which challenges are shown and sent. A
 * window is moved from its owner's UTC offset to the viewer's when it is built, so later questions
 * to it need no time zone. A challenge starts as a copy of the target's listing, takes the
 * sender's identity and the chosen mode, and is then packed with its captions into JSON.
 */
#include "ui/lobby/challenges.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/mode.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "profile/profile.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/text/in_language.h"

namespace lumen {
namespace {

constexpr int kSecondsInHour = 3600;

constexpr char challengeTitleEn[] = "Challenging You !";
constexpr char challengeTitleFa[] = "شمارا به چالش دعوت کرد !";
constexpr char challengeBodyEn[] = "{0} with bet on {1} coins";
constexpr char challengeBodyFa[] = "بازی {0} با جایزه {1} سکه";

// The remainder of a negative number is negative in C++, hence the second round: -3 stays -3 at
// first, then becomes 21.
int HourOfDay(std::int64_t hours) {
  return static_cast<int>((hours % kHoursInDay + kHoursInDay) % kHoursInDay);
}

std::string RuleText(const Mode& mode) {
  if (mode.rule == GameRules::nine) return InPlayersLanguage("9 ball", "9 توپ");
  return mode.rule == GameRules::eight ? InPlayersLanguage("8 ball", "8 توپ") : "";
}

// The first match wins, so the order is a ranking: a mode with both a cushion shot and no
// guideline is captioned as the cushion one.
std::string OptionText(const Mode& mode) {
  if (mode.cushionOnEight) return InPlayersLanguage("cushion Shot on 8 Ball", "ضربه با حاشیه روی توپ 8");
  if (mode.noGuideLine && mode.rule == GameRules::nine)
    return InPlayersLanguage("9 Ball/No Guidelines", "9 توپ/بدون خط راهنما");
  if (mode.noGuideLine && mode.rule == GameRules::eight)
    return InPlayersLanguage("Standard/No Guidelines", "معمولی/بدون خط راهنما");
  if (mode.pocketCallOnEight) return InPlayersLanguage("Call Pocket on 8 Ball", "اعلام پاکت روی توپ 8");
  if (mode.pocketCallOnAll)
    return InPlayersLanguage("Call Pocket on All Shots", "اعلام پاکت در همه ضربه‌ها");
  return InPlayersLanguage("Standard", "معمولی");
}

}  // namespace

int LocalHourOffset() { return Time::UtcOffset() / kSecondsInHour; }

int LocalHour() {
  // The offset is added in seconds, before the division, so a zone of 3.5 hours keeps the half
  // hour that LocalHourOffset drops.
  return HourOfDay((static_cast<std::int64_t>(Time::UnixNow()) + Time::UtcOffset()) / kSecondsInHour);
}

// The schedule is another player's, so none of its numbers is trusted to be an hour.
std::string HourText(int hour, bool isFarsi) {
  const bool isMorning = hour <= kNoon;
  const std::string number = std::to_string(isMorning ? hour : hour - kNoon);
  if (isFarsi) return number + " " + (isMorning ? "صبح" : "بعد از ظهر");
  return number + (isMorning ? " AM" : " PM");
}

// length_ is taken before the shift, because afterwards to_ may be the smaller one: 20 to 24 moved
// by 2 becomes 22 to 2, still 4 hours long.
HourWindow::HourWindow(const ChallengeSchedule& schedule, int viewersOffset)
    : from_(std::clamp(schedule.availableFrom, 0, kHoursInDay)),
      to_(std::clamp(schedule.availableTo, 0, kHoursInDay)),
      length_(to_ - from_) {
  const int shift =
      viewersOffset - static_cast<int>(std::clamp<float>(schedule.offset, -kHoursInDay, kHoursInDay));
  if (shift == 0) return;
  from_ = HourOfDay(from_ + shift);
  // A window that ends at midnight ends at 24.
  to_ = HourOfDay(to_ + shift - 1) + 1;
}

// Counts the hours since the start, across midnight, and leaves the end out: in 22 to 2, hour 1 is
// 3 hours in and inside, hour 2 is 4 in and outside. A length of zero or less holds no hour.
bool HourWindow::Contains(int hour) const { return HourOfDay(hour - from_) < length_; }

ModeCaptions::ModeCaptions(const Mode& mode)
    : rule(RuleText(mode)), option(OptionText(mode)), prize(Utils::SimpleNumber(mode.firstPrize)) {}

std::string ChallengeRoom(const std::string& challengerId, const std::string& targetId) {
  return challengerId + ":" + targetId;
}

ChallengeItem ChallengeTo(const ChallengeItem& target, const Mode& mode) {
  const Profile& me = *GameManager::instance->profile;
  ChallengeItem challenge = target;
  challenge.type = kHallChallenge;
  challenge.mode = mode.name.value_or("");
  challenge.bet = mode.fee;
  challenge.client_id = me.client_id;
  challenge.name = me.name.value_or("");
  challenge.avatar = me.data.avatar;
  // The copied picture is the target's and must not go with the sender's name.
  challenge.downloadedAvatar = nullptr;
  return challenge;
}

std::string ChallengeMessage(const ChallengeItem& challenge, const Mode& mode) {
  const ModeCaptions captions(mode);
  const bool isPersian = ToLower(challenge.country) == "ir";
  const std::string title = isPersian ? fmt::format("l {} {}", challengeTitleFa, challenge.name)
                                      : fmt::format("{} {}", challenge.name, challengeTitleEn);
  // The pattern is chosen at run time, so fmt::runtime has to exempt it from fmt's compile-time
  // check.
  const std::string body = fmt::format(fmt::runtime(isPersian ? challengeBodyFa : challengeBodyEn),
                                       captions.rule + ":" + captions.option, captions.prize);
  return CompactJson({{"title", title}, {"body", body}, {"data", challenge.ToSimpleJson()}});
}

}  // namespace lumen
