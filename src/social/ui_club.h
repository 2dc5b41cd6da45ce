#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "social/club_data.h"
#include "social/club_rows.h"
#include "social/rows.h"

namespace lumen {

class PlayTween;
class TextInput;
class UIClubAdminPanel;
class UIEditClubPopup;
class UISelectionList;
class UITab;

// The club screen: the player's own club, the search for one and the founding of one. It can be filled while
// it is hidden.
class UIClub : public Component {
 public:
  using Action = std::function<void()>;

  // What the notice popup says. A button shows only with an action, and only that action hides the popup.
  struct Notice {
    std::string title{};
    std::string info{};
    std::optional<std::string> icon{};
    std::string name{};
    std::string details{};
    Action onAccept{};
    Action onCancel{};
    Action onClose{};
    std::string acceptLabel{};
    std::string cancelLabel{};
    std::string closeLabel{};
  };

  // ---- The screen as a whole ----

  void ShowPopup(const Notice& notice);
  // Asks before something that cannot be undone; either answer hides the popup.
  void Ask(Notice question, const std::string& yesLabel, Action onYes);
  // Reports an outcome under one button, which hides the popup and then runs `next`.
  void Announce(Notice outcome, const std::string& label = "OK", Action next = {});
  // Applies the rank lock. `isNew` says that a rank-up has just opened the clubs.
  void CheckUnlockClub(bool isNew);
  // Drops the shown club from the screen and from the profile.
  void ForgetClub();
  // For the error of any action on the player's club: starts the screen over if that club is gone.
  void OnActionError(const std::string& error);
  void Close();

  std::shared_ptr<ClubData> club;   // Null until one has been shown.
  Ref<UITab> mainTabs, secondTabs;  // Without a club, and with one.
  Ref<Label> loadingLbl;
  Ref<SceneObject> noticePopup;  // Outside this object, since it also stands over the main menu.
  Ref<Label> noticePopupTitleLbl, noticePopupClubNameLbl, noticePopupNotice1Lbl, noticePopupNotice2Lbl;
  Ref<Sprite> noticePopupClubIcon;
  Ref<Button> noticePopupAcceptBtn, noticePopupCancelBtn, noticePopupLeaveBtn;
  std::string openClubTitleEn, openClubMainTitleEn, openClubNoticeEn, openClubConfirmLblEn;
  std::string openClubTitleFa, openClubMainTitleFa, openClubNoticeFa, openClubConfirmLblFa;

  // ---- The player's club ----

  void InitMyClubPage();
  // What the tab does: shows the club, or waits for it.
  void ShowMyClubTab();
  void ShowClubPage(const std::shared_ptr<ClubData>& loaded);
  void GenerateClubMemebers();
  // Null when no shown row is that player's.
  UIClubMemberPrefab* MemberRow(const std::string& clientId) const;

  Ref<SceneObject> clubPage;
  Ref<Button> clubTabBtn, leaveBtn, editBtn;
  Ref<Grid> buttonsGrid;
  Ref<Sprite> logoIcon, countryIcon, leagueIcon;
  Ref<Label> nameLbl, descriptionLbl, ScoreLbl, leegueTimerLbl, totalScoreLbl, membersCountLbl;
  Ref<Label> typeLbl, idLbl, scoreRequiredLbl;
  RowPool<UIClubMemberPrefab> members;
  Ref<UIClubAdminPanel> adminPanel;

  // ---- Requests to join ----

  void InitRequests();
  void GenerateRequests(const std::vector<ClubMember>& pending);
  void ReorderRequestList();
  void ToggleRequestsList();
  void AcceptRequest(const ClubMember& client);
  void RejectRequest(const ClubMember& client);

  Ref<SceneObject> requestsRoot, requestsBgCollider;
  RowPool<UIRequestPrefab> requests;
  Ref<Label> requestTitle;
  Ref<PlayTween> requestTween;
  Ref<Sprite> requestsArrowUp, requestsArrowDown;
  Color requestColor{}, noRequestColor{};
  bool requestIsOpen = false;

  // ---- The search ----

  // Under the tabs of a player without a club, and under those of a member.
  void InitClubSearchPage();
  void InitGlobalSearchPage();
  void ResetSearchPage();
  // The first page or the next. Does nothing while `searchInProgress`.
  void Search(bool next);
  void ShowSearchResult(const std::vector<std::shared_ptr<ClubData>>& list, bool incremental);

  // None of these searches.
  void SetSearchName(const std::string& text);
  void SetSearchLocation();
  void SetSearchMinClubLeage();
  void SetSearchForFullClubs();
  void SetSearchForClosedClubs();
  // Toggles the panel.
  void ShowAdvanceFilters();
  void HideAdvanceFilters();

  // Asks a member to leave the present club first.
  void CheckJoin(UIClubSearchPrefab& row);
  void Join(const std::shared_ptr<ClubData>& target);
  void Reject_Invite(UIClubSearchPrefab& row);

  std::shared_ptr<ClubSreach> defaultSearch = std::make_shared<ClubSreach>();
  bool searchInProgress = false;  // Cleared only when the paging check finds the list at rest.
  double lastTime = 0;            // When that check is due.
  float tryNewItemsDelay = 2;
  float updateSearchByScrollValue = -4;
  Ref<SceneObject> searchPage, searchList, filterPanel;
  RowPool<UIClubSearchPrefab> results;
  Ref<TextInput> searchNameInput;
  Ref<Label> filterBtnLbl, searchLocationLbl, searchMinLeagueLbl;
  Ref<PlayTween> fullClubsTween, closedClubsTween;
  Ref<Label> noticeLblEn, noticeLblFa, notice2LblEn, notice2LblFa, lockNoticeLblEn, lockNoticeLblFa;

  // ---- Founding and editing ----

  void InitCreatePage();
  void CheckInputs();
  // These write into `newClub`.
  void SetClubName(const std::string& text) { newClub->name = text; }
  void SetClubDescription(const std::string& text) { newClub->description = text; }
  void SetClubStatus(const std::string& title);
  void SetClubScoreRequired(int score) { newClub->scoreRequired = score; }
  void SetClubLocation();
  void SetClubLogo();
  void CreateClub();
  // Gives the price back and says so, if a founding is still waiting for its answer.
  void AbandonFounding();
  void OpenEditClubPage();
  void EditClub();

  std::shared_ptr<ClubData> newClub;  // While editing, the shown club itself.
  Ref<SceneObject> createClubPage;
  Ref<TextInput> clubNameInput, clubDescriptionInput;
  Ref<Label> clubNameLbl, clubDescriptionLbl, clubStatusLbl, clubScoreRequiredLbl, clubLocationLbl;
  Ref<UISelectionList> statusChoices, scoreRequiredments;
  Ref<Sprite> clubLogo, createClubPrizeIcon;
  Ref<Label> createClubPrizeLbl;
  Ref<Button> createBtn;
  Ref<UIEditClubPopup> editClubPopup;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  // Shows one of the three pages under one of the two tab bars.
  void ShowPage(const Ref<SceneObject>& page, const Ref<UITab>& bar, const std::string& tab);
  void ShowLoading(const std::string& english);
  void ShowInLanguage(const Ref<Label>& english, const Ref<Label>& persian, bool shown);
  void ShowUnlockPopup();
  // The warning for a leader who is about to leave; empty for everybody else.
  Notice OwnershipWarning() const;

  void ShowClubDetails();
  void UpdateLeagueTimer();
  void ConfirmLeave();

  void SetRequestsOpen(bool open);
  void ShowRequestsWaiting(bool waiting);
  void DropRequestRow(const ClubMember& client);
  void OnAcceptError(const ClubMember& client, const std::string& error, const std::string& code);

  void ShowFilterPanel(bool shown);
  UIClubSearchPrefab* ResultRow(const std::string& clubId) const;
  void OnJoinError(const ClubData& target, const std::string& error);

  void SendNewClub();
  void OnEdited();

  Action undoFounding_;
};

}  // namespace lumen
