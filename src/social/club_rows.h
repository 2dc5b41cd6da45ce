#pragma once

// The rows of the club screen's lists.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "social/club_data.h"

namespace lumen {

class Button;
class Label;
class Picture;
class Sprite;

// A member of the player's club.
class UIClubMemberPrefab : public Component {
 public:
  void Init(const ClubMember& m);
  // After a promotion; the club's own list of members stays as it was loaded.
  void SetRole(const std::string& role, const std::string& title);
  void OpenAdminPanel();

  ClubMember member;
  Ref<Label> rankLbl, memberRankLbl, memberNameLbl, memberTypeLbl, scoreLbl;
  Ref<Sprite> avatarIcon, memberRankIcon, countryIcon, bg;
  Ref<Picture> downloadedAvatar;
  std::vector<Ref<SceneObject>> rankIcons;  // One for each of the top places.
  Color playerColor{}, normalColor{};
};

// A player who waits for the leader's answer.
class UIRequestPrefab : public Component {
 public:
  void Init(const ClubMember& c);

  ClubMember client;
  Ref<Sprite> avatarIcon, rankIcon, bg;
  Ref<Picture> downloadedAvatar;
  Ref<Label> nameLbl, requestTypeLbl, rankLbl;
  Ref<Button> acceptButton, rejectButton;
  Color joinColor{}, leaveColor{};
};

// A club that a search has found.
class UIClubSearchPrefab : public Component {
 public:
  void Init(std::shared_ptr<ClubData> club);
  // The controls as the player's standing with the club allows them, and locked.
  void Active();
  void Deactive();
  void SetClosed();

  void Join();
  void Reject();
  void Report();

  std::shared_ptr<ClubData> data;
  Ref<Sprite> clubIcon, locationIcon, leagueIcon;
  Ref<Label> clubNameLbl, clubMemebersLbl, joinBtnTitle;
  Ref<Button> joinBtn, rejectBtn;
  Ref<SceneObject> sentIcon;

 private:
  bool IsRequested() const;
  bool IsInvited() const;
  const char* JoinTitle() const;
};

// A player who could be invited. No screen lists such players: invitations are sent from a profile.
class UIInvitePrefab : public Component {
 public:
  void Init(const ClubMember& candidate);

  Ref<Label> rankLbl, nameLbl, clubLbl, scoreLbl;
  Ref<Sprite> avatarIcon, rankIcon;
  Ref<Picture> downloadedAvatar;
  Ref<SceneObject> inviteBtn, sentNotice;
  Color clubColor{}, noClubColor{};
};

}  // namespace lumen
