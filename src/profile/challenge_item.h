#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "economy/avatar.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// The hours in which a player takes challenges.
struct ChallengeSchedule {
  static ChallengeSchedule FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<ChallengeSchedule>& Fields();

  bool active = false;
  float offset = 0;  // The player's hours from UTC.
  int availableFrom = 0;
  int availableTo = 0;
};

// A challenge posted in the hall, or a request to play one. A plain copy shares the avatar; `Copy` does not.
struct ChallengeItem {
  // Strict: throws when a member is missing.
  static ChallengeItem FromJson(std::string_view json);
  // Reads the data of a push message. Throws when an entry is missing or a number is none.
  static ChallengeItem FromPushData(const std::map<std::string, std::string>& data);
  Json ToJson() const;
  // The all-text form that rides in a push message. It has no rule and no schedule.
  Json ToSimpleJson() const;
  ChallengeItem Copy() const;

  bool operator==(const ChallengeItem& other) const { return client_id == other.client_id; }

  std::string client_id{};
  ChallengeSchedule schedule{};
  std::string name{};
  std::string room{};
  std::string mode{};
  std::string rule{};
  std::string type{};
  int bet = 0;
  int rank = 0;
  std::string country{};
  std::shared_ptr<Avatar> avatar = std::make_shared<Avatar>();
  std::shared_ptr<Texture> downloadedAvatar{};
};

DECLARE_JSON_CODEC(ChallengeItem);

}  // namespace lumen
