/*
 * Sends the player's club actions to the social service and applies the replies to the signed-in
 * profile, the current club and the club screen. Opening the screen leads either to the player's
 * own club or to the search page, depending on the membership in the profile. The actions on a
 * member use the id of the current club, so that club must be loaded first. Callers pass
 * callbacks, which small adapters wrap into the form the service takes.
 */
#include "social/club.h"

#include "config/config.h"
#include "platform/core/record.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "social/ui_club.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

UIClub& Screen() { return *UIManager::instance->club; }

void Run(const Club::Action& action) {
  if (action) action();
}

// Drops the reply's content, so one adapter serves both successes and failures that need no
// details.
RespondCallback Then(Club::Action action) {
  return [action = std::move(action)](const Respond&) { Run(action); };
}

// A reply without data gives the callback an empty string, so an error handler must cope with
// having no text.
RespondCallback WithText(Club::ErrorText onError) {
  return [onError = std::move(onError)](const Respond& respond) {
    if (onError) onError(respond.data.value_or(""));
  };
}

}  // namespace

// The match is exact, so each spelling needs its own comparison. Any other text, even an empty
// one, counts as a failure that leaves the membership alone.
bool Club::IsGone(const std::string& error) {
  return error == "group not found" || error == "not member" || error == "not memeber";
}

void Club::OpenClub() {
  club = std::make_shared<ClubData>();
  Screen().HideAdvanceFilters();
  if (SignedInProfile().ClubID().empty()) {
    RefreshMembership();
  } else {
    GetMyClub(SignedInProfile().ClubID());
  }
  // Runs at once on both paths, before any reply has come.
  Screen().CheckUnlockClub(false);
}

// A request to join may have been approved since the login.
void Club::RefreshMembership() {
  const auto onProfile = [this](const Respond& respond) {
    // Takes over just the group part, so the rest of the signed-in profile keeps its local values.
    SignedInProfile().group = Profile::FromJson(respond.data.value_or(""))->group;
    if (SignedInProfile().ClubID().empty()) return Screen().InitClubSearchPage();
    GetMyClub(SignedInProfile().ClubID());
  };
  Services::social().GetMyProfile(WhileAlive(this, onProfile),
                                  Then(WhileAlive(this, [] { Screen().InitClubSearchPage(); })));
}

void Club::GetMyClub(std::string id) {
  club = std::make_shared<ClubData>();
  club->id = id;
  club->invites = SignedInProfile().group.invites;
  Screen().InitMyClubPage();

  const auto onClub = [this](const Respond& respond) {
    club = ClubData::FromJson(respond.ParseData(), true);
    Screen().ShowClubPage(club);
  };
  const auto onError = [](const std::string& error) {
    // Only a club that is gone ends the membership. After a passing failure the groups stay, so
    // the next OpenClub asks for the same club again.
    if (IsGone(error)) SignedInProfile().group.groups.clear();
    Screen().InitClubSearchPage();
  };
  Services::social().GetMyClub(id, WhileAlive(this, onClub), WithText(WhileAlive(this, onError)));
}

// Leaves `club` untouched, so other clubs can be looked at without losing the player's own.
// Neither callback uses this object, and the caller must guard whatever `onResult` captures.
RoutineHandle Club::GetClub(const std::string& id,
                            std::function<void(const std::shared_ptr<ClubData>&)> onResult) {
  return Services::social().GetMyClub(
      id,
      [onResult](const Respond& respond) {
        if (onResult) onResult(ClubData::FromJson(respond.ParseData(), true));
      },
      WithText(
          [](const std::string& error) { Log::Info(StringExtentions::Red("GetClub error: " + error)); }));
}

void Club::Search(const std::shared_ptr<ClubSreach>& filter, std::function<void(const ClubList&)> onResult,
                  Action onError, int start, int end) {
  search = filter;
  searchResult.clear();
  // Holds the filter of its own request, so a late reply moves that filter on and not the one now
  // in `search`.
  const auto onPage = [this, filter, onResult](const Respond& respond) {
    ReadSearchPage(respond.ParseData(), *filter);
    if (onResult) onResult(searchResult);
  };
  // The filter has the country's name, while the service is given the short form from the config.
  Services::social().SearchClub(filter->name, GameManager::Config().GetCountryShort(filter->location),
                                filter->showFull, filter->rank, filter->showClosed, start, end,
                                WhileAlive(this, onPage), Then(onError));
}

// Refills the results from one page and moves the filter to the next. With no groups the filter
// stays where it was and the list is empty, and Search still reports that empty list.
void Club::ReadSearchPage(const Json& page, ClubSreach& filter) {
  // A slow reply can overlap the next search.
  searchResult.clear();
  const Json* groups = FindMember(page, "groups");
  if (!groups || groups->empty()) return;

  // With a reply that ends at 20 and a limit of 20, the next page runs from 20 to 40.
  filter.start = ReadMember<int>(page, "end");
  filter.end = filter.start + searchLimit;
  for (const Json& group : *groups) {
    auto found = ClubData::FromJson(group, false);
    // A requirement of 0 or less admits everyone. With 1000 required, winnings of 1000 pass and
    // 999 do not, so a page can show fewer clubs than the backend sent.
    if (found->scoreRequired <= 0 || SignedInProfile().data.totalWinning >= found->scoreRequired) {
      searchResult.push_back(std::move(found));
    }
  }
}

void Club::CreateClub(ClubData& newClub, Action onCreate, Action onError) {
  // Written into the caller's object, so the limit comes from the config whatever the caller had
  // set.
  newClub.memeberLimit = GameManager::Config().clubMemeberLimit;
  const auto onFounded = [this, onCreate](const Respond& respond) {
    const Json founded = respond.ParseData();
    // The id and name come from the reply, as the backend assigns the id. The push must come
    // before ClubID() is read below.
    SignedInProfile().group.groups.push_back(
        {ReadMember<std::string>(founded, "group_id"), ReadMember<std::string>(founded, "name")});
    // The new club has just its id here. GetMyClub loads the rest.
    club = std::make_shared<ClubData>();
    club->id = SignedInProfile().ClubID();
    Run(onCreate);
  };
  Services::social().CreateClub(newClub, SignedInProfile().score, WhileAlive(this, onFounded), Then(onError));
}

void Club::EditClub(const ClubData& edited, Action onCreate, ErrorText onError) {
  Services::social().EditClub(edited, Then(onCreate), WithText(onError));
}

// Joining has two good outcomes: an open club approves at once, while another may only note the
// request. A reply with any other text runs neither callback.
void Club::Join(const std::string& id, const std::string& name, Action onJoin, Action onRequested,
                ErrorText onError) {
  const auto onAnswer = [id, name, onJoin, onRequested](const Respond& respond) {
    if (respond.data == "requested") return Run(onRequested);
    if (respond.data != "approved") return;
    SignedInProfile().group.groups.push_back({id, name});
    // Membership settles the invite, so it goes from the profile too.
    std::erase(SignedInProfile().group.invites, id);
    Run(onJoin);
  };
  Services::social().JoinClub(id, WhileAlive(this, onAnswer), WithText(onError));
}

void Club::Leave(const std::string& id, Action onLeave, ErrorText onError) {
  const auto onLeft = [this, id, onLeave] {
    // Nothing removed means the profile had already lost this club, and then the current club
    // stays as it is.
    if (std::erase_if(SignedInProfile().group.groups, [&](const auto& group) { return group.id == id; }) == 0)
      return;
    // A fresh object, not a cleared one, because screens may still hold the old pointer.
    club = std::make_shared<ClubData>();
    Run(onLeave);
  };
  Services::social().LeaveClub(id, Then(WhileAlive(this, onLeft)), WithText(onError));
}

void Club::Invite(const std::string& clubId, const std::string& playerId, Action onDone, ErrorText onError) {
  Services::social().InviteClub(clubId, playerId, Then(onDone), WithText(onError));
}

// Unlike Join, this does not touch the invites in the profile.
void Club::RejectInvite(const std::string& clubId, Action onDone, ErrorText onError) {
  Services::social().RejectInviteClub(clubId, Then(onDone), WithText(onError));
}

// The club's id is read when the request is made, so a later change of `club` does not redirect
// it. Here `onError` gets the whole reply, not just its text.
void Club::Accept(const std::string& id, Action onAccept, RespondCallback onError) {
  Services::social().ApproveJoinClub(club->id, id, Then(onAccept), onError);
}

void Club::Reject(const std::string& id, Action onDone, ErrorText onError) {
  Services::social().RejectJoinClub(club->id, id, Then(onDone), WithText(onError));
}

// Like the other actions on members, this changes nothing in `club`, which shows the old roles
// until a newer copy replaces it.
void Club::Promote(const std::string& id, const std::string& to, Action onDone, ErrorText onError) {
  Services::social().ClubPromote(club->id, id, to, Then(onDone), WithText(onError));
}

void Club::Kick(const std::string& id, Action onDone, ErrorText onError) {
  Services::social().ClubKick(club->id, id, Then(onDone), WithText(onError));
}

void Club::Ban(const std::string& id, Action onDone, ErrorText onError) {
  Services::social().ClubBan(club->id, id, Then(onDone), WithText(onError));
}

void Club::TransferOwner(const std::string& id, Action onDone, ErrorText onError) {
  Services::social().ClubTransfer(club->id, id, Then(onDone), WithText(onError));
}

}  // namespace lumen
