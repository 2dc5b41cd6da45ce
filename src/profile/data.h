#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/avatar.h"
#include "economy/cue_parameters.h"
#include "economy/offer.h"
#include "economy/trophy.h"
#include "profile/challenge_item.h"
#include "social/chat.h"

namespace lumen {

class Timer;
struct Achievement;
struct ItemBox;
struct Mission;

// The player's game data, saved inside the profile. No shared pointer in it is null.
struct Data {
  static Data FromJson(std::string_view json);
  Json ToJson() const;
  // What an opponent gets to see.
  Json ToJsonShort() const;

  // A whole number from 0 to 100.
  float winPercentage() const;
  int TotalVip() const;
  // The name of the last trophy earned at least once; empty without one.
  std::string highestTrophy() const;
  // Null when no timer of that name is stored.
  std::shared_ptr<Timer> FindTimer(std::string_view name) const;

  std::shared_ptr<Avatar> avatar = std::make_shared<Avatar>();
  int xp = 0;  // Within the current rank.
  std::optional<std::string> clubIconName;
  std::string country = "any";
  std::string rankType;

  int winSteak = 0;
  int coinBalance = 0;
  int tournomentsWon = 0;
  int tournomentsPlayed = 0;
  int ballsPoted = 0;
  std::int64_t totalWinning = 0;
  int gamesWon = 0;
  int totalGamePlayed = 0;
  int spinCount = 0;
  int scratchCount = 0;
  int hallWins = 0;
  int vip = 1;
  int boxOpened = 0;

  std::vector<std::shared_ptr<CueParameters>> cues;
  // The selected cue. A profile cannot be saved while it has no name.
  std::shared_ptr<CueParameters> cue = std::make_shared<CueParameters>();
  std::vector<std::shared_ptr<CueParameters>> prePurchasedCues;
  std::vector<Trophy> trophies;
  bool console = false;  // Asks the start-up to open the log console once.
  std::vector<std::shared_ptr<ItemBox>> boxes;
  std::vector<std::shared_ptr<Timer>> timers;
  std::vector<std::shared_ptr<Avatar>> avatars;
  std::vector<Chat> chats;
  std::vector<std::shared_ptr<Mission>> missions;
  std::vector<std::shared_ptr<Achievement>> achievements;
  std::optional<std::string> lastScratchItems;  // The unfinished scratch card, as JSON text.
  ChallengeItem challengeSchedule;
  std::vector<ChallengeItem> challengesRequested;
  std::vector<ChallengeItem> challengesReceived;
  std::vector<InventoryItem> inventoryItems;
  std::vector<std::string> lastOpponents;  // Client ids, newest first.
  // The backend's rewards credited to this player and not yet confirmed to it. Saved with the coins that they
  // paid, so that a reward sent again is paid once whenever the game or the backend stopped.
  std::vector<std::int64_t> creditedRewards;
};

// The player's A/B test groups.
struct ABTeat {
  static ABTeat FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<ABTeat>& Fields();

  std::optional<std::string> a, b, c, d;
};

DECLARE_JSON_CODEC(Data);

}  // namespace lumen
