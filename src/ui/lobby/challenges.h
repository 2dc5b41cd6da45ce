#pragma once

// What the hall, its rows and the popup agree on: hours, captions, rooms and the push message.

#include <string>

#include "profile/challenge_item.h"

namespace lumen {

struct Mode;

inline constexpr char kHallChallenge[] = "hall_challenge";
inline constexpr int kHoursInDay = 24;
// Still counts as the morning.
inline constexpr int kNoon = 12;

// The whole hours that this phone is ahead of UTC.
int LocalHourOffset();
int LocalHour();

// An hour of the day, 0 to 24, as the hall's chooser offers it: up to 12 in the morning as it is, from 13 on
// less 12 in the afternoon, so 12 is "12 AM", 13 is "1 PM" and 24 is "12 PM".
std::string HourText(int hour, bool isFarsi);

// A player's daily hours, on the clock of whoever looks at them. They may run over midnight.
class HourWindow {
 public:
  HourWindow(const ChallengeSchedule& schedule, int viewersOffset);

  int From() const { return from_; }
  int To() const { return to_; }
  bool Contains(int hour) const;

 private:
  int from_, to_, length_;
};

struct ModeCaptions {
  explicit ModeCaptions(const Mode& mode);

  std::string rule;    // "8 ball"
  std::string option;  // "Call Pocket on 8 Ball"
  std::string prize;
};

std::string ChallengeRoom(const std::string& challengerId, const std::string& targetId);

// The player's challenge to the owner of `target`. It keeps that owner's country, rank and room.
ChallengeItem ChallengeTo(const ChallengeItem& target, const Mode& mode);
// The push message that carries it, in the language of its country.
std::string ChallengeMessage(const ChallengeItem& challenge, const Mode& mode);

}  // namespace lumen
