/*
 * Fills the rows of the club screen's lists from club and player data, and passes their buttons on
 * to the club screen, the admin panel or the report popup. Each `Init` overwrites what the row
 * showed before, so one row can serve different entries in turn. Member, request and search rows
 * also keep their entry, which later calls read, so `Init` has to come first. What a search row
 * offers depends on both the club's data and the signed-in profile.
 */
#include "social/club_rows.h"

#include <algorithm>

#include "config/config.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "social/ui_club_admin_panel.h"
#include "social/ui_report_popup.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

UIClub& Screen() { return *UIManager::instance->club; }

// Just one of the two pictures is active: the photo if it has been downloaded, the named icon
// otherwise. The icon's name is set in both cases.
void ShowPortrait(const ClubMember& player, Sprite& icon, Picture& photo) {
  photo.texture = player.downloadedAvatar;
  photo.object().SetActive(player.downloadedAvatar != nullptr);
  icon.object().SetActive(player.downloadedAvatar == nullptr);
  icon.SetSpriteName(player.avatar);
}

}  // namespace

void UIClubMemberPrefab::Init(const ClubMember& m) {
  member = m;
  Activate(rankLbl, ShowPlaceIcon(rankIcons, m.boardRank));
  rankLbl->SetText(std::to_string(m.boardRank));
  ShowPortrait(m, *avatarIcon, *downloadedAvatar);
  ShowLevelBadge(*memberRankIcon, m.memberRank);
  // Widened before the addition, so that the largest int cannot overflow. A `memberRank` of 4
  // reads "5", while the badge is chosen by the plain 4.
  memberRankLbl->SetText(std::to_string(std::int64_t{m.memberRank} + 1));
  countryIcon->SetSpriteName(GameManager::Config().GetCountryIcon(m.country));
  memberNameLbl->SetText(ShownName(m.name));
  memberTypeLbl->SetText(ClubText(m.type));
  scoreLbl->SetText(ShortScore(m.score));
  bg->color = m.client_id == SignedInProfile().client_id ? playerColor : normalColor;
}

// `role` is stored in the row's own copy of the member, while `title` is only shown, after
// translation.
void UIClubMemberPrefab::SetRole(const std::string& role, const std::string& title) {
  member.type = role;
  memberTypeLbl->SetText(ClubText(title));
}

void UIClubMemberPrefab::OpenAdminPanel() {
  const ClubData& club = *Club::instance->club;
  Screen().adminPanel->Open(*this, club.isLeader, club.isColeader, club.isOfficer);
}

void UIRequestPrefab::Init(const ClubMember& c) {
  client = c;
  nameLbl->SetText(ShownName(c.name));
  ShowPortrait(c, *avatarIcon, *downloadedAvatar);
  rankLbl->SetText(std::to_string(c.memberRank));
  ShowLevelBadge(*rankIcon, c.memberRank);

  // Any type other than "join" is shown as a wish to leave.
  const bool wantsIn = c.type == "join";
  requestTypeLbl->SetText(ClubText(wantsIn ? "Wants to Join the Club" : "Wants to Leave the Club !"));
  bg->color = wantsIn ? joinColor : leaveColor;
  // The handlers hold their own copy of the player and do not read the row when pressed.
  acceptButton->onClick.Set([c] { Screen().AcceptRequest(c); });
  rejectButton->onClick.Set([c] { Screen().RejectRequest(c); });
}

// Taken by value, so that a row can be refreshed with its own `data`, as `Reject_Invite` does.
// `data` must be set first, because the title and button checks below read it.
void UIClubSearchPrefab::Init(std::shared_ptr<ClubData> club) {
  data = std::move(club);
  const bool hasCountry = data->location != "-" && data->location != "any";
  clubIcon->SetSpriteName(data->LogoIcon.value_or(""));
  locationIcon->SetSpriteName(hasCountry ? GameManager::Config().GetCountryIcon(data->location) : "");
  clubNameLbl->SetText(ShownName(data->name));
  leagueIcon->SetSpriteName(data->leagueIcon);
  clubMemebersLbl->SetText(std::to_string(data->memebersCount) + "/" + std::to_string(data->memeberLimit));
  sentIcon->SetActive(IsRequested());
  joinBtnTitle->SetText(ClubText(JoinTitle()));
  SignedInProfile().rank >= Club::kUnlockRank ? Active() : Deactive();
}

// Requests are looked up in the club's list of ids, invitations in the player's own profile.
bool UIClubSearchPrefab::IsRequested() const {
  return std::ranges::count(data->requests.joinsIds, SignedInProfile().client_id) > 0;
}

bool UIClubSearchPrefab::IsInvited() const {
  return std::ranges::count(SignedInProfile().group.invites, data->id) > 0;
}

// The first match wins, so the order matters. A full club reads "Closed" even to an invited
// player, and an invitation to a club with status "request" reads "Join", not "Request".
const char* UIClubSearchPrefab::JoinTitle() const {
  if (data->IsFull()) return "Closed";
  if (IsInvited()) return "Join";
  if (IsRequested()) return "Sent";
  if (data->status == "open") return "Join";
  return data->status == "request" ? "Request" : "Closed";
}

void UIClubSearchPrefab::Active() {
  WidgetExtensions::SetActive(joinBtn, !data->IsFull() && data->status != "close" && !IsRequested());
  // Follows the invitation alone, so an invitation to a full club can still be turned down.
  Activate(rejectBtn, IsInvited());
}

void UIClubSearchPrefab::Deactive() {
  WidgetExtensions::SetActive(joinBtn, false);
  Deactivate(rejectBtn);
}

// Leaves `data` as it is, so a later `Init` works the title out again.
void UIClubSearchPrefab::SetClosed() {
  joinBtnTitle->SetText(ClubText("Closed"));
  WidgetExtensions::SetActive(joinBtn, false);
}

void UIClubSearchPrefab::Join() { Screen().CheckJoin(*this); }

void UIClubSearchPrefab::Reject() { Screen().Reject_Invite(*this); }

void UIClubSearchPrefab::Report() { UIManager::instance->reportPopup->Show(data->id, "report club"); }

void UIInvitePrefab::Init(const ClubMember& candidate) {
  rankLbl->SetText(std::to_string(candidate.boardRank));
  ShowLevelBadge(*rankIcon, candidate.boardRank);
  ShowPortrait(candidate, *avatarIcon, *downloadedAvatar);
  nameLbl->SetText(ShownName(candidate.name));
  // Only the fixed text goes through `ClubText`; a name written by a player must not be looked up
  // as a translation.
  clubLbl->SetText(candidate.clubName.empty() ? ClubText("No Club") : ShownName(candidate.clubName));
  clubLbl->color = candidate.clubName.empty() ? noClubColor : clubColor;
  scoreLbl->SetText(std::to_string(candidate.score));

  const bool isInvited = std::ranges::count(Club::instance->invited, candidate.client_id) > 0;
  inviteBtn->SetActive(!isInvited);
  sentNotice->SetActive(isInvited);
}

}  // namespace lumen
