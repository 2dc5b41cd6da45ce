/*
 * Sends the club operations, which share the request type `groupAction` and differ in their
 * "action" value and in the pairs beside it. The small helpers build the recurring pairs, each
 * method puts its own list together, and `SendToClubs` adds what they have in common before
 * posting it.
 */
#include "platform/core/record.h"
#include "services/social_request.h"
#include "social/club_data.h"

namespace lumen::Velora {

using namespace request;

namespace {

Pair Action(const char* word) { return {"action", word}; }
Pair GroupId(const Social::Text& clubId) { return {"group_id", clubId}; }
Pair Target(const Social::Text& clientId) { return {"target_id", clientId}; }
Pair ShortForm(const ClubData& club) { return {"data", CompactJson(club.ToJsonShort())}; }

// Adds the token and the product id but not the client id, because `GetClubInfo` and `InviteClub`
// go without one; a method that needs it lists it itself. The handle is returned for `GetMyClub`
// and `GetClubInfo`, whose callers may stop the request.
RoutineHandle SendToClubs(Pairs pairs, RespondCallback onComplete, RespondCallback onError) {
  pairs.insert(pairs.begin(), {SessionToken(), ProductId()});
  return Send(RequestType::groupAction, std::move(pairs), std::move(onComplete), std::move(onError));
}

}  // namespace

void Social::CreateClub(const ClubData& club, std::int64_t score, Callback onComplete, Callback onError) {
  // No group id is sent, as the club is only being made. The member types and the limit travel as
  // pairs of their own beside the short form.
  SendToClubs({ClientId(),
               ShortForm(club),
               {"member_types", IndentedJson(WriteJson(club.member_types))},
               Action("create"),
               {"limit", club.memeberLimit},
               {"score", score}},
              onComplete, onError);
}

// The group comes from `club.id`, so the club passed in must carry the id of the one to change.
// Unlike in `CreateClub`, the short form is all that is sent of its contents.
void Social::EditClub(const ClubData& club, Callback onComplete, Callback onError) {
  SendToClubs({GroupId(club.id), ClientId(), ShortForm(club), Action("modify")}, onComplete, onError);
}

RoutineHandle Social::GetMyClub(const Text& club_id, Callback onComplete, Callback onError) {
  return SendToClubs({ClientId(), GroupId(club_id), Action("get")}, onComplete, onError);
}

RoutineHandle Social::GetClubInfo(const Text& club_id, Callback onComplete, Callback onError) {
  return SendToClubs({GroupId(club_id), Action("get")}, onComplete, onError);
}

void Social::SearchClub(const std::string& name, const std::string& location, bool showFull, int rank,
                        bool showClosed, int start, int end, Callback onComplete, Callback onError) {
  // The filter travels as one JSON text under "data", not as separate pairs, so numbers and flags
  // keep their JSON types inside it: a rank of 3 is written as 3, not as "3".
  const Json filter{{"name", name}, {"location", location},      {"show_full", showFull},
                    {"rank", rank}, {"show_closed", showClosed}, {"start", start},
                    {"end", end}};
  SendToClubs({ClientId(), Action("search"), {"data", IndentedJson(filter)}}, onComplete, onError);
}

void Social::JoinClub(const Text& club_id, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Action("join")}, onComplete, onError);
}

void Social::LeaveClub(const Text& club_id, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Action("leave")}, onComplete, onError);
}

void Social::ClubPromote(const Text& club_id, const Text& target, const Text& to, Callback onComplete,
                         Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Target(target), Action("promote"), {"promote_to", to}},
              onComplete, onError);
}

void Social::ClubKick(const Text& club_id, const Text& target, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Target(target), Action("kick")}, onComplete, onError);
}

void Social::ClubBan(const Text& club_id, const Text& target, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Target(target), Action("ban")}, onComplete, onError);
}

void Social::ClubTransfer(const Text& club_id, const Text& target, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Target(target), Action("transfer")}, onComplete, onError);
}

// The target here is the player who asked to join, while the client id is that of the player who
// approves.
void Social::ApproveJoinClub(const Text& club_id, const Text& approve_id, Callback onComplete,
                             Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Action("approve"), Target(approve_id)}, onComplete, onError);
}

void Social::RejectJoinClub(const Text& club_id, const Text& id, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Action("reject_request"), Target(id)}, onComplete, onError);
}

// Without the client id, the session token is the only pair that stands for the inviting player.
void Social::InviteClub(const Text& club_id, const Text& id, Callback onComplete, Callback onError) {
  SendToClubs({GroupId(club_id), Target(id), Action("invite")}, onComplete, onError);
}

// No target is needed: the player who turns the invitation down is the one whose client id is
// sent. `RejectJoinClub` instead names another player.
void Social::RejectInviteClub(const Text& club_id, Callback onComplete, Callback onError) {
  SendToClubs({ClientId(), GroupId(club_id), Action("reject_invite")}, onComplete, onError);
}

}  // namespace lumen::Velora
