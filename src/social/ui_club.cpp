// The club screen as a whole, and the page of the player's own club.

#include "social/ui_club.h"

#include <algorithm>

#include "config/config.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_popups.h"
#include "social/club_texts.h"
#include "social/ui_club_admin_panel.h"
#include "startup/app_config.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_unlock_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tab.h"

namespace lumen {
namespace {

// A null action hides the button, so a notice chooses its buttons simply by which actions it fills
// in.
void BindChoice(Button& button, const UIClub::Action& action, const std::string& label) {
  button.object().SetActive(action != nullptr);
  button.SetCaption(label);
  button.onClick.Set(action);
}

// An empty line would only push the others apart.
void ShowLine(Label& line, const std::string& text) {
  line.object().SetActive(!text.empty());
  line.SetText(text);
}

// Looks for one member entry that has both the role and the signed-in player's id. An empty member
// list gives false.
bool IsMyRole(const ClubData& club, std::string_view role) {
  return std::ranges::any_of(club.memebers, [role](const ClubMember& member) {
    return member.type == role && member.client_id == SignedInProfile().client_id;
  });
}

}  // namespace

// Sets every part anew, including the empty ones, so nothing of the previous notice stays on the
// shared popup.
void UIClub::ShowPopup(const Notice& notice) {
  noticePopup->SetActive(true);
  noticePopupTitleLbl->SetText(notice.title);
  ShowLine(*noticePopupNotice1Lbl, notice.info);
  ShowLine(*noticePopupNotice2Lbl, notice.details);
  ShowLine(*noticePopupClubNameLbl, notice.name);
  Activate(noticePopupClubIcon, notice.icon.has_value());
  noticePopupClubIcon->SetSpriteName(notice.icon.value_or(""));
  BindChoice(*noticePopupAcceptBtn, notice.onAccept, notice.acceptLabel);
  BindChoice(*noticePopupCancelBtn, notice.onCancel, notice.cancelLabel);
  BindChoice(*noticePopupLeaveBtn, notice.onClose, notice.closeLabel);
}

// Takes the notice by value and fills in the cancel and close buttons. The accept button stays
// hidden unless the caller has given it an action. The answers capture the popup itself, not this
// screen, because the popup lives outside it.
void UIClub::Ask(Notice question, const std::string& yesLabel, Action onYes) {
  question.cancelLabel = ClubText("Cancel");
  question.onCancel = [popup = noticePopup] { Deactivate(popup); };
  question.closeLabel = ClubText(yesLabel);
  question.onClose = [popup = noticePopup, onYes] {
    Deactivate(popup);
    onYes();
  };
  ShowPopup(question);
}

void UIClub::Announce(Notice outcome, const std::string& label, Action next) {
  outcome.acceptLabel = ClubText(label);
  outcome.onAccept = [popup = noticePopup, next] {
    // Hidden before `next` runs: `next` may put another notice on the same popup, which hiding
    // afterwards would take away.
    Deactivate(popup);
    if (next) next();
  };
  ShowPopup(outcome);
}

// Can be called again whenever the rank changes: each part is set both ways, for locked and for
// unlocked. Tab 1 of the main bar must exist, since at() throws otherwise.
void UIClub::CheckUnlockClub(bool isNew) {
  const bool isUnlocked = SignedInProfile().rank >= Club::kUnlockRank;
  ShowInLanguage(notice2LblEn, notice2LblFa, isUnlocked);
  ShowInLanguage(lockNoticeLblEn, lockNoticeLblFa, !isUnlocked);
  mainTabs->tabs.at(1).obj->SetActive(isUnlocked);
  // Goes over the hidden rows of the pool too, so that a row reused later is already in the right
  // state.
  for (const Ref<UIClubSearchPrefab>& row : results.generated) isUnlocked ? row->Active() : row->Deactive();
  if (!isNew) return;
  // The wait runs on the UI manager, not on this screen, which may be hidden at the time.
  // WhileAlive drops the popup if the screen is gone when the main menu appears.
  MonoExtentions::Until(
      UIManager::instance, [] { return UIManager::instance->state == UIState::mainmenu; },
      WhileAlive(this, [this] { ShowUnlockPopup(); }));
}

void UIClub::ShowUnlockPopup() {
  const bool fa = GameManager::instance->IsFarsi();
  UIManager::instance->lockUnlockPopup->Show(
      fa ? openClubTitleFa : openClubTitleEn, fa ? openClubMainTitleFa : openClubMainTitleEn, "", "club icon",
      fa ? openClubNoticeFa : openClubNoticeEn, fa ? openClubConfirmLblFa : openClubConfirmLblEn,
      /*isGuideline=*/false, /*isTournament=*/false, /*isNineball=*/false, /*isClub=*/true);
}

// Without a shown club, or with one that has no id, the profile's club id is used. The shown club
// is replaced by an empty record instead of null, so code that reads its fields still works. As a
// new object it also differs from Club::instance->club, so ShowMyClubTab shows the loading line.
void UIClub::ForgetClub() {
  const std::string id = club && !club->id.empty() ? club->id : SignedInProfile().ClubID();
  std::erase_if(SignedInProfile().group.groups,
                [&id](const Group::GroupData& group) { return group.id == id; });
  club = std::make_shared<ClubData>();
}

void UIClub::OnActionError(const std::string& error) {
  // Other errors leave the screen as it is.
  if (!Club::IsGone(error)) return;
  ForgetClub();
  UIManager::instance->Switch(UIState::club);
}

void UIClub::Close() {
  object().SetActive(false);
  editClubPopup->Close();
}

// A null page hides all three, as while a club is loading. The bar must not be null, since its tab
// is set last.
void UIClub::ShowPage(const Ref<SceneObject>& page, const Ref<UITab>& bar, const std::string& tab) {
  for (const auto& each : {clubPage, searchPage, createClubPage}) each->SetActive(each == page);
  for (const auto& each : {mainTabs, secondTabs}) Activate(each, each == bar);
  bar->SetActiveTab(tab);
}

void UIClub::ShowLoading(const std::string& english) { ShowLine(*loadingLbl, ClubText(english)); }

// With `shown` false both labels are hidden; otherwise just the one in the current language
// appears.
void UIClub::ShowInLanguage(const Ref<Label>& english, const Ref<Label>& persian, bool shown) {
  const bool isFarsi = GameManager::instance->IsFarsi();
  Activate(english, shown && !isFarsi);
  Activate(persian, shown && isFarsi);
}

// The panel is closed first, which also gives back the focus on a member's row before the rows are
// filled anew.
void UIClub::InitMyClubPage() {
  adminPanel->Close();
  clubTabBtn->Click();
}

void UIClub::ShowMyClubTab() {
  // Compares the objects, not their ids: a club that has been loaded again counts as loaded only
  // after ShowClubPage has taken over the new record.
  const bool isLoaded = club == Club::instance->club;
  ShowPage(isLoaded ? clubPage : nullptr, secondTabs, "MyClub");
  ShowLoading(isLoaded ? "" : "Loading...");
}

void UIClub::ShowClubPage(const std::shared_ptr<ClubData>& loaded) {
  // Must come before InitMyClubPage, whose tab click compares this pointer to decide between the
  // page and the loading line.
  club = loaded;
  InitMyClubPage();
  ShowClubDetails();
  leagueIcon->SetSpriteName(club->leagueIcon);
  ScoreLbl->SetText(Utils::SimpleNumber(club->score));
  totalScoreLbl->SetText(Utils::SimpleNumber(club->totalScore));
  membersCountLbl->SetText(std::to_string(club->memebers.size()) + "/" + std::to_string(club->memeberLimit));
  idLbl->SetText(club->id);
  scoreRequiredLbl->SetText(Utils::SimpleNumber(club->scoreRequired));

  // The first text counts from the server's figure; the listener then replaces it with the clock's
  // own countdown.
  const auto untilWeekend = static_cast<float>(GameManager::Config().serverConfig->week_diff);
  leegueTimerLbl->SetText(ClubText("League") + "\n" + Clock::TimeFromSeconds(untilWeekend, false, false));
  Clock::AddListener(this, &UIClub::UpdateLeagueTimer);

  // The player's own roles are worked out from the member list. They must be set before the edit
  // button is shown or hidden, and OwnershipWarning reads isLeader later.
  club->isLeader = IsMyRole(*club, role::kLeader);
  club->isColeader = IsMyRole(*club, role::kColeader);
  club->isOfficer = IsMyRole(*club, role::kOfficer);
  Activate(editBtn, club->isLeader);
  leaveBtn->onClick.Set(WhileAlive(this, [this] { ConfirmLeave(); }));

  InitRequests();
  // Comes after the edit button has been switched, so that the grid leaves no gap for a hidden
  // button.
  buttonsGrid->Reposition();
  GenerateClubMemebers();
}

void UIClub::ShowClubDetails() {
  logoIcon->SetSpriteName(club->LogoIcon.value_or(""));
  countryIcon->SetSpriteName(GameManager::Config().GetCountryIcon(club->country));
  nameLbl->SetText(ShownName(club->name));
  descriptionLbl->SetText(club->description);
  typeLbl->SetText(ClubText(club->status));
}

void UIClub::UpdateLeagueTimer() {
  leegueTimerLbl->SetText(ClubText("League") + "\n" + Clock::TimeToWeekend());
}

// Sorts a copy, so the club's own list keeps its order and gets no ranks. The sort is stable:
// scores 50, 90, 50 give 90 place 0, the first 50 place 1 and the second 50 place 2.
void UIClub::GenerateClubMemebers() {
  std::vector<ClubMember> ranked = club->memebers;
  std::ranges::stable_sort(ranked, std::greater(), &ClubMember::score);
  members.HideAll();
  for (int place = 0; ClubMember & member : ranked) {
    member.boardRank = place++;
    members.ShowNext().Init(member);
  }
  members.grid->Reposition();
  // The list is laid out at once, and again with a return to the top when the new rows have had
  // time to settle.
  MonoExtentions::Wait(this, kListSettleSeconds, [this] { members.Rewind(); });
}

// Searches by id among the shown rows. Use the pointer at once and don't keep it: rows are pooled,
// and the next filling may give this one to another member.
UIClubMemberPrefab* UIClub::MemberRow(const std::string& clientId) const {
  return members.FindShown([&](const UIClubMemberPrefab& row) { return row.member.client_id == clientId; });
}

UIClub::Notice UIClub::OwnershipWarning() const {
  // After a failed load the shown club is absent, or one that the player has left.
  if (!club || club->id != SignedInProfile().ClubID() || !club->isLeader) return {};
  return {
      .info = ClubText("you are the owner of {}\n", club->name),
      .details = ClubText(" warning: you will lose the ownership! you may transfer the ownership to another "
                          "club member befor leaving")};
}

// For a leader the info becomes two lines, the ownership warning and then the question. For others
// the warning is empty and only the question remains, hence the += below.
void UIClub::ConfirmLeave() {
  Notice question = OwnershipWarning();
  question.title = ClubText("Leave your Club?");
  question.info += ClubText("Are you sure you want to leave the club?");
  // The id is copied when the question is put, so a yes concerns the club that was asked about
  // even if another record is shown by then.
  Ask(question, "Leave", [this, id = club->id] {
    Club::instance->Leave(id, WhileAlive(this, [] { UIManager::instance->Switch(UIState::club); }),
                          WhileAlive(this, [this](const std::string& error) { OnActionError(error); }));
  });
}

}  // namespace lumen
