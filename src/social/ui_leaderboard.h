#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "social/board.h"
#include "social/rows.h"
#include "ui/ui_state.h"

namespace lumen {

class Label;
class Picture;

// One place on a leaderboard.
class UIBoardMemberPrefab : public Component {
 public:
  void Init(const BoardMember& mem, bool isClub);
  void Challenge();
  // Only for a player's row.
  void OpenProfile();

  BoardMember member;
  Ref<Label> rankLbl, levelLbl, nameLbl, scoreLbl, membersCountLbl;
  std::vector<Ref<SceneObject>> rankIcons;  // One for each of the top places.
  Ref<Sprite> avatarIcon, clubLogo, levelIcon, countryIcon, bg;
  Ref<Picture> downloadedAvatar;
  Ref<SceneObject> coinIcon, winIcon, challengeBtn;
  Color playerColor{}, normalColor{};

 private:
  void ShowPortrait(bool isClub);
  void ShowDownloaded(const std::shared_ptr<Texture>& picture);
};

// A ranked list with the player's own place pinned under it, the rewards and the time that is left. It is the
// leaderboard page, and a panel of the challenge hall.
class UILeaderboard : public Component {
 public:
  // `boardType` is the period; `returnTo` is where `Close` leads.
  void Initial(const std::vector<int>& rewards, const std::string& boardType, UIState returnTo, bool ofClubs);
  void Generate(const std::vector<BoardMember>& list, const BoardMember& me, bool ofClubs);
  void UpdateTimer();

  // One step back: from the clubs to the players, and from there to the page before.
  void Close();
  // Hides the board without changing the page.
  void ForceClose();
  void CancelDownloadAvatars();

  RowPool<UIBoardMemberPrefab> rows;
  Ref<UIBoardMemberPrefab> clientPlace;
  Ref<SceneObject> loading, clubMembersTitle;
  Ref<SceneObject> clubLeageBtn;  // Optional.
  std::vector<Ref<Label>> rewardLbls;
  Ref<Label> timerLbl, typeLbl, typeLblFa, titleLblEn, titleLblFa;

  std::string typeDailyEn = "Daily", typeDailyFa = "روزانه";
  std::string typeWeeklyEn = "Weekly", typeWeeklyFa = "هفتگی";
  std::string typeMonthlyEn = "Monthly", typeMonthlyFa = "ماهانه";
  std::string titleEn = "Leaderboard", titleFa = "جدول امتیازات";
  std::string titleClubEn = "Club Leaderboard", titleClubFa = "جدول امتیاز کلاب ها";

  std::string type;
  bool isClub = false;
  UIState lastState = UIState::mainmenu;

 private:
  std::string TypeTitle(bool isFarsi) const;
};

}  // namespace lumen
