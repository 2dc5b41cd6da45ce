// The club screen's search: the filter, the pages of results, and joining.

#include "config/config.h"
#include "platform/scene/time.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/text_input.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "social/ui_club_admin_panel.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_country_list.h"
#include "ui/widgets/ui_generic_list.h"

namespace lumen {
namespace {

// A list within this distance of its end is no longer being pulled.
constexpr float kRestingOffset = -1;

// Why a club did not take the player. One that only has no room closes its row; the others lead back to a
// fresh search.
struct JoinRefusal {
  // Compared with the whole error text, case included.
  std::string_view error;
  std::string_view title;
  std::string_view details;
  bool closesRow;
};

// For "is full" the row is closed and the notice has no follow-up action; for "banned" the row
// stays as it is.
constexpr JoinRefusal kJoinRefusals[] = {
    {"banned", "You Banned!", "owner of this club banned you!\n You cant join.", false},
    {"is full", "Club is full", "Sorry Club is full now...", true},
    {"closed", "Club is Closed", "Sorry Club is closed...", true},
    {"group not found", "Club Deleted!",
     "Seems owner of club decide to close it for ever\n Please try another clubs.", false},
};

// Only builds the action. The switch happens when the notice it was given to runs it.
UIClub::Action SwitchTo(UIState page) {
  return [page] { UIManager::instance->Switch(page); };
}

// The title and details are translated, but the club's name is passed on untouched, since a player
// wrote it.
UIClub::Notice NoticeAbout(const ClubData& club, std::string_view title, std::string_view details) {
  return {.title = ClubText(title),
          .icon = club.LogoIcon.value_or(""),
          .name = club.name,
          .details = ClubText(details)};
}

}  // namespace

// Creates the filter that the setters below write to, so that `defaultSearch` is not null when
// they are called.
void UIClub::OnStart() { ResetSearchPage(); }

void UIClub::OnFrame() {
  // `lastTime` holds the moment of the next check, not of the last one, so the list is looked at
  // once per `tryNewItemsDelay` at most.
  if (Time::RealNow() <= lastTime) return;
  lastTime = Time::RealNow() + tryNewItemsDelay;
  // A hidden list counts as being at rest.
  const float pulled = searchList->IsActiveInHierarchy() ? results.scroll->ConstrainOffset().y : 0;
  if (searchInProgress) {
    // `Search` sets the flag and this line releases it, once the list is no longer pulled; the
    // reply does not. At an offset of -40 it stays set, at 0 it clears. One long pull thus asks
    // for one page, not for another at every check.
    searchInProgress = pulled < kRestingOffset;
  } else if (pulled < updateSearchByScrollValue) {
    Search(true);
  }
}

void UIClub::InitClubSearchPage() {
  ShowPage(searchPage, mainTabs, "Clubs");
  ResetSearchPage();
  Search(false);
}

void UIClub::InitGlobalSearchPage() {
  ShowPage(searchPage, secondTabs, "Clubs");
  // The reset has to come first: `Search` sends the filter that it creates.
  ResetSearchPage();
  Search(false);
}

void UIClub::ResetSearchPage() {
  // A new object each time, so that a reset does not alter the filter already handed to an earlier
  // search. The rank starts from that of the current club, which must be loaded.
  defaultSearch = std::make_shared<ClubSreach>(
      ClubSreach{.client_id = SignedInProfile().client_id, .rank = Club::instance->club->rank, .end = 1});
  searchNameInput->SetValue("");
  searchLocationLbl->SetText(ClubText(defaultSearch->location));
  searchMinLeagueLbl->SetText(GameManager::Config().GetNearestLeague(defaultSearch->rank).name);
  fullClubsTween->Restart();
  closedClubsTween->Restart();

  results.HideAll();
  adminPanel->Close();
  ShowInLanguage(noticeLblEn, noticeLblFa, true);
  CheckUnlockClub(false);
}

// Does nothing while `searchInProgress` is set. A fresh search clears the rows and asks from 0 up
// to `searchLimit`; with `next` the rows stay and the range comes from the filter's `start` and
// `end`.
void UIClub::Search(bool next) {
  if (std::exchange(searchInProgress, true)) return;
  // Also brings back the list, which is hidden while the filters are open.
  HideAdvanceFilters();
  ShowLoading("Loading...");
  if (!next) results.HideAll();
  Club::instance->Search(
      defaultSearch,
      WhileAlive(this, [this, next](const Club::ClubList& list) { ShowSearchResult(list, next); }),
      WhileAlive(this, [this] { ShowLoading("No Clubs Found!"); }), next ? defaultSearch->start : 0,
      next ? defaultSearch->end : Club::instance->searchLimit);
}

void UIClub::ShowSearchResult(const Club::ClubList& list, bool incremental) {
  Deactivate(loadingLbl);
  // Cleared again on arrival, because the reply to an earlier search may have added rows since
  // this one was sent.
  if (!incremental) results.HideAll();
  for (const std::shared_ptr<ClubData>& found : list) {
    // The player's own club gets no row. If it is the only club in the reply, a message appears
    // instead.
    if (found->id != SignedInProfile().ClubID()) {
      results.ShowNext().Init(found);
    } else if (list.size() == 1) {
      ShowLoading("No Club Found!");
    }
  }
  // A first page without clubs says so, as a failed search does, rather than leaving the list blank.
  if (!incremental && list.empty()) ShowLoading("No Clubs Found!");
  results.grid->Reposition();
  // Only a fresh search goes back to the start; after a further page the player keeps their place
  // in the list.
  if (!incremental) MonoExtentions::Wait(this, kListSettleSeconds, [this] { results.Rewind(); });
}

void UIClub::SetSearchName(const std::string& text) { defaultSearch->name = text; }

void UIClub::SetSearchLocation() {
  UIManager::instance->selectCountryPopup->OpenForResult(WhileAlive(this, [this](const std::string& country) {
    // `defaultSearch` is read when the choice is made, so the country goes into the filter in use
    // at that time. It has no effect until the next search.
    defaultSearch->location = country;
    searchLocationLbl->SetText(country);
  }));
}

void UIClub::SetSearchMinClubLeage() {
  UIManager::instance->selectLeaguePopup->OpenForResult(WhileAlive(this, [this](const std::any& choice) {
    // Throws `std::bad_any_cast` if the popup hands over anything but a `League`.
    const auto& league = std::any_cast<const League&>(choice);
    defaultSearch->rank = league.rank;
    searchMinLeagueLbl->SetText(league.name);
  }));
}

void UIClub::SetSearchForFullClubs() {
  defaultSearch->showFull = !defaultSearch->showFull;
  fullClubsTween->Play(defaultSearch->showFull);
}

void UIClub::SetSearchForClosedClubs() {
  defaultSearch->showClosed = !defaultSearch->showClosed;
  closedClubsTween->Play(defaultSearch->showClosed);
}

void UIClub::ShowAdvanceFilters() {
  Deactivate(loadingLbl);
  // A second press closes the panel again.
  ShowFilterPanel(!filterPanel->IsActive());
}

void UIClub::HideAdvanceFilters() { ShowFilterPanel(false); }

// The panel and the list take turns. While the panel is open, `OnFrame` finds the list hidden and
// reads an offset of 0.
void UIClub::ShowFilterPanel(bool shown) {
  filterPanel->SetActive(shown);
  filterBtnLbl->SetText(ClubText(shown ? "Hide Filters" : "Filters"));
  ShowInLanguage(noticeLblEn, noticeLblFa, !shown);
  searchList->SetActive(!shown);
}

// Looks among the shown rows only and gives null if the club has none, for example after a new
// search.
UIClubSearchPrefab* UIClub::ResultRow(const std::string& clubId) const {
  return results.FindShown([&](const UIClubSearchPrefab& row) { return row.data->id == clubId; });
}

void UIClub::CheckJoin(UIClubSearchPrefab& row) {
  // Holds on to the club itself, since the row may show another one by the time the player
  // answers.
  const std::shared_ptr<ClubData> target = row.data;
  if (SignedInProfile().ClubID().empty()) return Join(target);

  const bool byRequest = target->status == "request";
  // Starts from the ownership warning, so the question is added to its `info` and does not replace
  // it.
  Notice question = OwnershipWarning();
  question.title = ClubText("Leave Current Club?");
  question.info += ClubText(byRequest ? "Do you want to leave your club\nand request to join {} ?"
                                      : "Do you want to leave your club\nand join {} ?",
                            target->name);
  Ask(question, byRequest ? "Leave & Request" : "Leave & Join", [this, target] {
    // Joining waits for the reply that the player has left; if leaving fails, no join is sent.
    Club::instance->Leave(SignedInProfile().ClubID(), WhileAlive(this, [this, target] { Join(target); }),
                          WhileAlive(this, [this](const std::string& error) { OnActionError(error); }));
  });
}

// The reply has two good outcomes: the player is in, or the request awaits approval. Each hides
// the club screen and leaves the next page to the notice's action. The captured pointer keeps the
// club alive until then.
void UIClub::Join(const std::shared_ptr<ClubData>& target) {
  const auto onJoin = [this, target] {
    Announce(NoticeAbout(*target, "Wellcome!", "You joined a new Club!"), "Let's go!",
             SwitchTo(UIState::club));
    object().SetActive(false);
  };
  const auto onRequested = [this, target] {
    Announce(NoticeAbout(*target, "Almost There!", "Your Request to join the club is pending approval."),
             "OK", SwitchTo(UIState::mainmenu));
    object().SetActive(false);
  };
  const auto onError = [this, target](const std::string& error) { OnJoinError(*target, error); };
  Club::instance->Join(target->id, target->name, WhileAlive(this, onJoin), WhileAlive(this, onRequested),
                       WhileAlive(this, onError));
}

void UIClub::OnJoinError(const ClubData& target, const std::string& error) {
  const auto refusal = std::ranges::find(kJoinRefusals, error, &JoinRefusal::error);
  if (refusal != std::end(kJoinRefusals)) {
    // The row is looked up again by id, because the results may have changed since the player
    // pressed the button.
    if (refusal->closesRow) Tell(Ref(ResultRow(target.id)), &UIClubSearchPrefab::SetClosed);
    Announce(NoticeAbout(target, refusal->title, refusal->details), "OK",
             refusal->closesRow ? nullptr : SwitchTo(UIState::club));
  }
  UIManager::instance->Switch(UIState::mainmenu);
}

void UIClub::Reject_Invite(UIClubSearchPrefab& row) {
  const auto forget = WhileAlive(this, [this, id = row.data->id] {
    // The invitation has to go before the row is filled again, because `Init` reads this list to
    // choose the title and the reject button.
    std::erase(SignedInProfile().group.invites, id);
    if (UIClubSearchPrefab* shown = ResultRow(id)) shown->Init(shown->data);
  });
  Club::instance->RejectInvite(row.data->id, forget, [forget](const std::string& error) {
    // A club that no longer exists cannot have its invitation refused, so it is forgotten as if
    // the refusal had worked. After other errors the invitation stays.
    if (error == "group not found") forget();
  });
}

}  // namespace lumen
