// The leader's fold-out list of the players who ask to join.

#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "social/club.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "ui/optional_parts.h"

namespace lumen {

// The list starts folded, and its root is active for a leader alone. Earlier rows are hidden
// before new ones are shown, or they would stay among them.
void UIClub::InitRequests() {
  ClubData& current = *Club::instance->club;
  requestsRoot->SetActive(current.isLeader);
  SetRequestsOpen(false);
  requests.HideAll();

  // This is a reference to the club's own list, so the leave requests join it there and not in a
  // copy. That is why an answer to either kind erases from `join` alone.
  std::vector<ClubMember>& pending = current.requests.join;
  pending.insert(pending.end(), current.requests.leave.begin(), current.requests.leave.end());
  ShowRequestsWaiting(!pending.empty());
  GenerateRequests(pending);
}

void UIClub::GenerateRequests(const std::vector<ClubMember>& pending) {
  for (const ClubMember& client : pending) requests.ShowNext().Init(client);
  MonoExtentions::Wait(this, kListSettleSeconds, [this] { requests.Rewind(); });
}

// Needs the answered row to be hidden already. The predicate accepts any row, so the search only
// asks whether one is still shown; without one, the list folds and the title changes.
void UIClub::ReorderRequestList() {
  requests.Rewind();
  if (requests.FindShown([](const UIRequestPrefab&) { return true; })) return;
  SetRequestsOpen(false);
  ShowRequestsWaiting(false);
}

void UIClub::ToggleRequestsList() { SetRequestsOpen(!requestIsOpen); }

// The flag, tween, collider and arrows change together here. The up arrow belongs to the folded
// list, and is the one that `ShowRequestsWaiting` colours.
void UIClub::SetRequestsOpen(bool open) {
  requestIsOpen = open;
  requestTween->Play(open);
  requestsBgCollider->SetActive(open);
  Activate(requestsArrowUp, !open);
  Activate(requestsArrowDown, open);
}

void UIClub::ShowRequestsWaiting(bool waiting) {
  requestTitle->SetText(ClubText(waiting ? "Requests waiting !" : "No Request"));
  requestsArrowUp->color = waiting ? requestColor : noRequestColor;
}

// The rows may have been refilled while the answer was on its way.
void UIClub::DropRequestRow(const ClubMember& client) {
  Deactivate(Ref<Component>(requests.FindShown(
      [&](const UIRequestPrefab& row) { return row.client.client_id == client.client_id; })));
  ReorderRequestList();
}

void UIClub::AcceptRequest(const ClubMember& client) {
  // The callbacks keep copies of `client`, because the reference belongs to the caller and may be
  // gone when the reply comes.
  const auto onAccept = [this, client] {
    std::erase(Club::instance->club->requests.join, client);
    DropRequestRow(client);
    Club::instance->GetMyClub(Club::instance->club->id);
  };
  const auto onError = [this, client](const Respond& respond) {
    OnAcceptError(client, respond.data.value_or(""), respond.response_type.value_or(""));
  };
  Club::instance->Accept(client.client_id, WhileAlive(this, onAccept), WhileAlive(this, onError));
}

void UIClub::OnAcceptError(const ClubMember& client, const std::string& error, const std::string& code) {
  if (Club::IsGone(error)) return OnActionError(error);
  // These four codes take the row away, 401 and 404 without a word, 403 and 409 with an
  // explanation. After another code, such as 500, the row stays and can be answered again.
  if (code == "401" || code == "403" || code == "404" || code == "409") DropRequestRow(client);

  const auto explain = [this](const char* title, const char* info) {
    Announce({.title = ClubText(title), .info = ClubText(info), .icon = ""}, "Ok");
  };
  if (code == "403") {
    explain("Your Club is full!",
            "Your club may have many requests..\n but when club limit reached no one can join");
  } else if (code == "409") {
    explain("To Late!", "This client already joiend to another club");
  }
}

void UIClub::RejectRequest(const ClubMember& client) {
  const auto onReject = [this, client] {
    std::erase(Club::instance->club->requests.join, client);
    DropRequestRow(client);
  };
  Club::instance->Reject(client.client_id, WhileAlive(this, onReject),
                         WhileAlive(this, [this](const std::string& error) { OnActionError(error); }));
}

}  // namespace lumen
