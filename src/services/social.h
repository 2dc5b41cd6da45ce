#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/post.h"

namespace lumen {

struct ClubData;
struct Mode;
struct Profile;

namespace Velora {

// The backend's operations, one request each. Take a client from `Services::social()` for each call: the
// session lives in the stored settings. Every failure passes `HandleError` before the caller's error
// callback, and nothing is retried. An absent text argument fails the request with "403" before the call
// returns. Callbacks run frames later, so they must own their state.
class Social {
 public:
  using Callback = RespondCallback;
  using Text = std::optional<std::string>;

  // ---- The session. A value that is not stored reads as empty text. ----

  static std::string ClientID();
  static void SetClientID(const std::string& id);
  static std::string Token();
  static void SetToken(const std::string& token);
  static std::string GoogleID();
  static void SetGoogleID(const std::string& id);
  // "none" when the settings have no current store.
  static std::string Market();
  static std::string UniqueIdentifier();
  static std::string AppID();

  // Stores a ban that the failure announces and shows its popup. Never throws.
  static void HandleError(const Respond& respond);

  // ---- Account and profile ----

  void Register(Callback onComplete, Callback onError, const SharedPairs& data);
  void Register(Callback onComplete = {}, Callback onError = {});
  void Login(Callback onComplete, Callback onError, const SharedPairs& data);
  void Login(const Text& token, Callback onComplete = {}, Callback onError = {});
  // Registers when no client id is stored, logs in, and loads the catalogue's overrides and the profile.
  void RegisterAndLogin(std::function<void()> onComplete = {}, std::function<void()> onError = {});
  void GetProfile(const Text& id, std::function<void(const std::shared_ptr<Profile>&)> onComplete,
                  Callback onError);
  void GetMyProfile(Callback onComplete, Callback onError);
  // Uploads the profile as it is now. Uploads arrive in call order; a second one through the same client
  // replaces the first unless that has been sent.
  void UpdateProfile(const std::shared_ptr<Profile>& p, Callback onComplete, Callback onError);
  void UpdateFCMToken(const Text& fcm_token, Callback onComplete = {}, Callback onError = {});
  void Notification_To(const Text& target_id, const Text& title, const Text& body, const Text& data,
                       Callback onComplete = {}, Callback onError = {});
  void GetServerTime(std::function<void(std::int64_t)> onComplete, Callback onError);
  void GetAppConfig(Callback onComplete, Callback onError, const SharedPairs& data);
  void GetOnlineServersInfo(Callback onComplete, Callback onError = {});

  // ---- Rewards, history, matches and the other single operations ----

  // `credited` confirms the rewards that the game has credited and saved, by their ids; the reply lists every
  // other reward that the player is due, however often it was sent before.
  RoutineHandle Collect_Reward(const std::vector<std::int64_t>& credited, Callback onComplete,
                               Callback onError = {});
  void ValidateInviteToken(const Text& giftToken, Callback onComplete, Callback onError);
  void ValidateGiftToken(const Text& giftToken, Callback onComplete, Callback onError);
  void GetMessages(Callback onComplete, Callback onError);
  void SetStatisticsData(const Text& key, const Text& value, Callback onComplete, Callback onError = {});
  void GetStatisticsData(const Text& key, Callback onComplete, Callback onError = {});
  // With both amounts, only the deposit is sent.
  void Investment(const Text& _type, const Text& _depositType, Callback onComplete, Callback onError,
                  int _deposit = 0, int _withdraw = 0);
  void GetOffers(Callback onComplete, Callback onError = {});
  // `data` is compact JSON text.
  void UpdateClientHistory(const Text& type, const Text& data, Callback onComplete = {},
                           Callback onError = {});
  void GetCueTexture(const Text& name, const Text& link, Callback onComplete, Callback onError = {});
  void VarifyMatchSession(const Mode& mode, Callback onComplete, Callback onError);
  void Report(const Text& id, const Text& reason);
  void GetEvents(Callback onComplete, Callback onError);
  void JoinEvent(const Text& event_id, Callback onComplete, Callback onError);
  void GetEventData(const Text& event_id, Callback onComplete, Callback onError);
  void GetFriends(Callback onComplete, Callback onError, const SharedPairs& data);
  void SetFriend(Callback onComplete, Callback onError, const SharedPairs& data);
  void Remote(Callback onComplete, Callback onError, const SharedPairs& data);

  // ---- Leaderboards ----

  void Leaderboard(const Text& name, const Text& type, std::int64_t score, Callback onComplete,
                   Callback onError);
  void LeaderboardClub(const Text& name, const Text& type, const Text& club_id, bool updateGroup,
                       std::int64_t score, Callback onComplete, Callback onError);

  // ---- Clubs ----

  void CreateClub(const ClubData& club, std::int64_t score, Callback onComplete, Callback onError);
  void EditClub(const ClubData& club, Callback onComplete, Callback onError);
  // Stopping the handle of these two drops the request.
  RoutineHandle GetMyClub(const Text& club_id, Callback onComplete, Callback onError);
  RoutineHandle GetClubInfo(const Text& club_id, Callback onComplete, Callback onError);
  void SearchClub(const std::string& name, const std::string& location, bool showFull, int rank,
                  bool showClosed, int start, int end, Callback onComplete, Callback onError);
  void JoinClub(const Text& club_id, Callback onComplete, Callback onError);
  void LeaveClub(const Text& club_id, Callback onComplete, Callback onError);
  void ClubPromote(const Text& club_id, const Text& target, const Text& to, Callback onComplete,
                   Callback onError);
  void ClubKick(const Text& club_id, const Text& target, Callback onComplete, Callback onError);
  void ClubBan(const Text& club_id, const Text& target, Callback onComplete, Callback onError);
  void ClubTransfer(const Text& club_id, const Text& target, Callback onComplete, Callback onError);
  void ApproveJoinClub(const Text& club_id, const Text& approve_id, Callback onComplete, Callback onError);
  void RejectJoinClub(const Text& club_id, const Text& id, Callback onComplete, Callback onError);
  void InviteClub(const Text& club_id, const Text& id, Callback onComplete, Callback onError);
  void RejectInviteClub(const Text& club_id, Callback onComplete, Callback onError);

  // ---- The challenge hall. `data` is compact JSON text. ----

  void ChallengeRequest(const Text& target_id, const Text& data, Callback onComplete, Callback onError);
  void ChallengeRequestResend(const Text& target_id, const Text& data, Callback onComplete, Callback onError);
  void ChallengeRegister(const Text& data, const Text& fcmToken, Callback onComplete, Callback onError);
  void ChallengeRemove(Callback onComplete, Callback onError);
  void ChallengeGetOrders(int from, int count, Callback onComplete, Callback onError);
  void ChallengeSearch(const Text& target_id, Callback onComplete, Callback onError);
  void ChallengeGetRequests(int from, int count, Callback onComplete, Callback onError);

 private:
  RoutineHandle profilePoll_;
};

}  // namespace Velora
}  // namespace lumen
