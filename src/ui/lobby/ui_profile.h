#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumen {

class Button;
class Grid;
class Label;
class Picture;
class PlayTween;
class ProgressBar;
class ScrollView;
class Sprite;
class TextInput;
class UICue;
class UITrophy;
struct Profile;

// The popup with a player's profile. The shell has two: the player's own, where the name can be edited, and
// one for everybody else. At the table it stops the aiming while it is open.
class UIProfile : public Component {
 public:
  // Opens in the loading state; follow it with `Show` or `Close`.
  void Open();
  // Opens with a copy of the profile.
  void Show(const std::shared_ptr<Profile>& p, bool fromMatch);
  void Init(const std::shared_ptr<Profile>& p);
  void Close();

  // Takes the typed name, or puts the old one back when it is too short.
  void SetName();
  void InviteToClub();
  void Report();
  void ShowCueListPopup();
  void CloseCueListPopup();

  std::shared_ptr<Profile> profile;
  bool isMine = false;
  bool isInGame = false;

  Ref<PlayTween> tween;
  Ref<SceneObject> bgCollider, loading;
  Ref<Label> idLbl, nameLbl, countryNamelbl, coinBalanceLbl;
  Ref<Sprite> avatar, countryIcon, vipIcon;
  Ref<Picture> downloadedAvatar;
  Ref<ProgressBar> xpProgress;
  Ref<Label> xpValueLbl, rankLbl, rankTypeLbl;
  Ref<Sprite> rankIcon;
  Ref<Label> totalWinningLbl, gamesWonLbl, winPercentageLbl, tournomentsWonLbl, winSteakLbl, ballsPotedLbl;
  Ref<Label> clubLbl;
  Ref<Sprite> clubIcon;
  Ref<UICue> cue;
  std::vector<Ref<Sprite>> latesAchievements;
  Ref<Grid> achiGrid;

  Ref<Sprite> currentTrophyIcon;
  Ref<Label> currentTrophyNameLbl;
  Template<UITrophy> trophyPrefab;
  Ref<Grid> trophiesGrid;
  Ref<ScrollView> trophiesScroll;
  std::vector<Ref<UITrophy>> generatedTrophies;

  // The first two are only on the player's own profile, the third only on the other.
  Ref<TextInput> nameInput;
  Ref<Button> editAvatarBtn, inviteBtn;

 private:
  void Appear();
  void ShowName(const std::string& name);
  void ShowIdentity();
  void ShowProgress();
  void ShowStatistics();
  void ShowClub();
  void ShowTrophies();
  void ShowLatestAchievements();
  void OnInvited(const std::string& clubId, const std::string& playerId);
  void ShowStrangersCues();

  RoutineHandle c_getClub;
};

}  // namespace lumen
