#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "services/respond.h"
#include "social/club_data.h"

namespace lumen {

// The player's club and the backend's actions on clubs. It keeps the profile's membership in step with the
// replies, but never saves. Every callback may be empty, and runs frames later.
class Club : public Component {
 public:
  using Action = std::function<void()>;
  using ErrorText = std::function<void(const std::string&)>;
  using ClubList = std::vector<std::shared_ptr<ClubData>>;

  // The rank from which a player may join or found a club.
  static constexpr int kUnlockRank = 5;

  static inline Ref<Club> instance;

  // Whether the error says that the club no longer exists, or that the player is no longer in it.
  static bool IsGone(const std::string& error);

  // Fills the club screen with the player's club, or else with a search.
  void OpenClub();
  void GetMyClub(std::string id);
  // Only logs a failure. Stopping the handle drops the request.
  RoutineHandle GetClub(const std::string& id,
                        std::function<void(const std::shared_ptr<ClubData>&)> onResult);
  // Leaves out the clubs that ask for more winnings than the player has.
  void Search(const std::shared_ptr<ClubSreach>& filter, std::function<void(const ClubList&)> onResult,
              Action onError, int start, int end);

  // The caller takes the price.
  void CreateClub(ClubData& newClub, Action onCreate, Action onError);
  void EditClub(const ClubData& edited, Action onCreate, ErrorText onError);
  void Join(const std::string& id, const std::string& name, Action onJoin, Action onRequested,
            ErrorText onError);
  // `onLeave` runs only if the profile had that club.
  void Leave(const std::string& id, Action onLeave, ErrorText onError);
  void Invite(const std::string& clubId, const std::string& playerId, Action onDone, ErrorText onError);
  void RejectInvite(const std::string& clubId, Action onDone, ErrorText onError);

  // These act on a player, in the current club.
  void Accept(const std::string& id, Action onAccept, RespondCallback onError);
  void Reject(const std::string& id, Action onDone, ErrorText onError);
  void Promote(const std::string& id, const std::string& to, Action onDone, ErrorText onError);
  void Kick(const std::string& id, Action onDone, ErrorText onError);
  void Ban(const std::string& id, Action onDone, ErrorText onError);
  void TransferOwner(const std::string& id, Action onDone, ErrorText onError);

  std::shared_ptr<ClubData> club = std::make_shared<ClubData>();  // Replaced, never refilled.
  std::vector<std::string> invited;
  int searchLimit = 20;  // Clubs on one page.
  std::shared_ptr<ClubSreach> search;
  ClubList searchResult;

 protected:
  void OnCreate() override { instance = this; }

 private:
  void RefreshMembership();
  void ReadSearchPage(const Json& page, ClubSreach& filter);
};

}  // namespace lumen
