/*
 * Offers the actions that the player's role allows on one other member, and applies their results
 * to the member rows. Open copies the member, lifts the row into focus and binds the buttons; a
 * tap sends a request through Club. On success the callback closes the panel and finds the row
 * again by id, while errors go to the club screen. Close must be used for hiding, since it also
 * releases the focus.
 */
#include "social/ui_club_admin_panel.h"

#include <algorithm>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

const std::string& MyId() { return SignedInProfile().client_id; }

UIClub& Screen() { return *UIManager::instance->club; }

// The list may have been reloaded since the request was sent, so the row is looked up anew.
void ShowRole(const std::string& id, const std::string& role, const std::string& title) {
  if (UIClubMemberPrefab* row = Screen().MemberRow(id)) row->SetRole(role, title);
}

}  // namespace

void UIClubAdminPanel::Open(UIClubMemberPrefab& row, bool isOwner, bool isColeader, bool isOfficer) {
  if (row.member.client_id == MyId()) return;
  // A copy, because the row is pooled and may stand for somebody else while the panel is still in
  // use.
  member = row.member;
  object().SetActive(true);
  UIManager::instance->FocusIn(row.object(), kFocusDepth);
  clientNameLbl->SetText(ShownName(member.name));

  // The ranks include each other: an owner is senior, and a senior is staff. An officer who opens
  // a plain member gets three buttons: profile, promotion to officer and kick. Banning needs a
  // senior.
  const bool isSenior = isOwner || isColeader;
  const bool isStaff = isSenior || isOfficer;
  const std::string& target = member.type;
  Bind(*profileBtn, true, [this] { ShowProfile(); });
  Bind(*promoteOfficerBtn, isStaff && target == role::kMember,
       [this] { ChangeRole(role::kOfficer, "Officer"); });
  Bind(*promoteColeaderBtn, isSenior && target == role::kOfficer,
       [this] { ChangeRole(role::kColeader, "Co-Leader"); });
  Bind(*removeOfficerBtn, isStaff && target == role::kOfficer,
       [this] { ChangeRole(role::kMember, "Member"); });
  Bind(*removeColeaderBtn, isSenior && target == role::kColeader,
       [this] { ChangeRole(role::kOfficer, "Officer"); });
  Bind(*TransferOwnerBtn, isOwner, [this] { ConfirmTransfer(); });
  Bind(*KickBtn, isStaff && target != role::kLeader,
       [this] { Club::instance->Kick(member.client_id, RemoveRow(), OnError()); });
  Bind(*BanBtn, isSenior && target != role::kLeader,
       [this] { Club::instance->Ban(member.client_id, RemoveRow(), OnError()); });
  // Must follow the bindings, since it counts the buttons that they have left active.
  ResizeBg();
}

// With a header of 50 and three active buttons in cells 40 high, the background becomes 50 + 3 *
// 40 = 170. A fraction in the cell height is cut off.
void UIClubAdminPanel::ResizeBg() {
  const auto shown = std::ranges::count_if(grid->object().Children(), &SceneObject::IsActive);
  bg->SetHeight(static_cast<float>(headerSize + shown * static_cast<int>(grid->cellHeight)));
  grid->Reposition();
}

void UIClubAdminPanel::Close() {
  // While the panel is hidden, a focus would be another screen's.
  if (object().IsActive()) UIManager::instance->FocusOut();
  object().SetActive(false);
}

// Rebinds the button for each opening. The action reads `member` when tapped, so that field must
// stay as Open has set it while the panel is shown.
void UIClubAdminPanel::Bind(Button& button, bool allowed, std::function<void()> action) {
  button.object().SetActive(allowed);
  button.onClick.Set(WhileAlive(this, std::move(action)));
}

void UIClubAdminPanel::ShowProfile() {
  // Releases the row's focus before the profile popup opens. `member` is the panel's own copy and
  // stays readable.
  Close();
  UIManager::instance->OpenProfilePopup(member.client_id);
}

void UIClubAdminPanel::ChangeRole(const std::string& role, const std::string& title) {
  // The id is captured now, because `member` may be another player's when the answer arrives. The
  // panel closes only on success.
  const auto onDone = [this, id = member.client_id, role, title] {
    Close();
    ShowRole(id, role, title);
  };
  Club::instance->Promote(member.client_id, role, WhileAlive(this, onDone), OnError());
}

// Makes the callback for kick and ban, with the id taken at the moment of the tap. Hiding the row
// also returns it to the pool, and the grid then closes the gap.
std::function<void()> UIClubAdminPanel::RemoveRow() {
  return WhileAlive(this, [this, id = member.client_id] {
    Close();
    if (UIClubMemberPrefab* row = Screen().MemberRow(id)) row->object().SetActive(false);
    Screen().members.grid->Reposition();
  });
}

void UIClubAdminPanel::ConfirmTransfer() {
  // Two guards are needed: one for the answer in the popup and one for the reply to the request,
  // as the panel may be gone at either point.
  const auto transfer = [this, id = member.client_id] {
    Club::instance->TransferOwner(id, WhileAlive(this, [this, id] { OnTransferred(id); }), OnError());
  };
  Screen().Ask({.title = ClubText("Transfer Leadership?"),
                .info = ClubText("Are you sure want to transfer the leadership to {}?", member.name)},
               "Transfer", WhileAlive(this, transfer));
}

// Mirrors the swap without a reload: the other member becomes leader and the player co-leader.
// Clearing isLeader also ends the ownership warning on leaving, and the edit button goes because
// it is for leaders.
void UIClubAdminPanel::OnTransferred(const std::string& id) {
  Close();
  Club::instance->club->isLeader = false;
  Club::instance->club->isColeader = true;
  ShowRole(id, role::kLeader, "Leader");
  ShowRole(MyId(), role::kColeader, "Co-Leader");
  Deactivate(Screen().editBtn);
  Screen().buttonsGrid->Reposition();
}

std::function<void(const std::string&)> UIClubAdminPanel::OnError() {
  return WhileAlive(this, [](const std::string& error) { Screen().OnActionError(error); });
}

}  // namespace lumen
