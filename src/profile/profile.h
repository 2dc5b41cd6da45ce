#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/wire/value.h"
#include "profile/data.h"
#include "social/group.h"

namespace lumen {

struct Mode;

// A player: the signed-in one, an opponent or a row of a board. Always held by shared pointer. Every login
// replaces the signed-in profile, so fetch it afresh each time (`SignedInProfile`). Nothing here saves.
struct Profile : std::enable_shared_from_this<Profile> {
  using ModeList = std::vector<std::shared_ptr<Mode>>;

  // Reads the backend's form, the offline form and the short form, but not the flat one. Throws without
  // "data"."avatar" or "group"."groups".
  static std::shared_ptr<Profile> FromJson(std::string_view json);
  static std::shared_ptr<Profile> FromHashtable(const rooms::Properties& table);
  // The flat form that a save uploads.
  Json ToJson(std::string_view version, std::string_view platform) const;
  Json ToJsonOffline(std::string_view version, std::string_view platform) const;
  // The short form for the other players of a room, and the player property that carries it.
  Json ToJsonMatchmaking() const;
  rooms::Properties ToHashtable() const;
  Json Exposed_data() const;
  // A deep copy of all that the offline form carries.
  std::shared_ptr<Profile> Copy() const;

  bool operator==(const Profile& other) const { return client_id == other.client_id; }
  bool IsMine() const;

  std::optional<Group::GroupData> MyGroup() const;
  // Empty without a club.
  std::string ClubID() const;
  std::string ClubName() const;

  // Makes this player's id the user id of the room service.
  void SetRoomPlayer() const;
  void OpenUIPofile();

  // Experience, rank and trophies.
  float XpProgress() const;
  // True when the player ranked up; the new rank's reward is then granted.
  bool IncreaseXp(float value);
  void Rankup(int value);
  static ModeList GetLastOpendeMode(const ModeList& lastModes, const ModeList& newModes);
  // The trophy as this call left it: `have` equals `need` when it was won. Nothing for an unknown name.
  std::optional<Trophy> AddTrophy(const std::optional<std::string>& trophyName, int count);

  // The wallet. Each change is reported to the backend's history. None checks the balance: go through `Shop`.
  void AddScore(std::int64_t count, std::string_view from);
  void AddCoin(std::int64_t count, std::string_view from);
  void TakeCoin(std::int64_t count, std::string_view from);
  void AddCash(std::int64_t count, std::string_view from);
  void TakeCash(std::int64_t count, std::string_view from);
  void AddScratch(int count, std::string_view from);
  void TakeScratch(int count, std::string_view from);
  void AddSpin(int count, std::string_view from);
  void TakeSpin(int count, std::string_view from);
  // Sends one history record {"count", "from", "date"}; boxes and cue pieces are reported the same way.
  static void ReportHistory(const std::string& type, std::int64_t count, std::string_view from);

  int actorId = 0;
  std::optional<std::string> name;
  std::string client_id;
  std::string google_id;
  std::string email;
  std::string token;
  std::int64_t score = 0;
  int score_event = 0;
  std::int64_t coin = 0;
  std::int64_t validated_coins = 0;
  std::int64_t cash = 0;
  std::optional<std::string> status;
  Data data;
  std::string country = "any";
  std::string remote_data = "{}";  // The text of a JSON object.
  ABTeat ab_test;
  Group group;
  int rank = 0;  // Shown as rank + 1.
  int invited = 0;
  std::optional<std::string> invite_code;
  bool isProMemeber = false;
};

// The signed-in player, as the game manager holds it now. Keep no reference across a login.
Profile& SignedInProfile();

// Whether both are the same player, or both are absent.
inline bool SameProfile(const std::shared_ptr<Profile>& a, const std::shared_ptr<Profile>& b) {
  return a && b ? *a == *b : a == b;
}

// Inside another record a profile is read by field names and written in its short form, which has no token.
DECLARE_JSON_CODEC(Profile);

}  // namespace lumen
