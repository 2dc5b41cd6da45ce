#pragma once

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "profile/challenge_item.h"

namespace lumen {

class Button;
class Label;
class Picture;
class Sprite;
struct Mode;

// A row of the hall: a player, the hours in which they take challenges, and the button that sends one.
class UIChallengeItem : public Component {
 public:
  void Init(const ChallengeItem& cr);
  // Marks the row as challenged in that mode; null changes nothing.
  void Init(const std::shared_ptr<Mode>& mode);
  void Sending();
  void ResetButtons();

  void Challenge() { StartSelectingMode(); }
  void StartSelectingMode();
  // Sends the challenge, if the player can pay the mode's fee.
  void OnSelectMode(const std::shared_ptr<Mode>& mode);
  // Hides the hall's mode chooser.
  void Close();
  void OpenProfile();

  ChallengeItem challengeRequest;

  Ref<Sprite> avatarIcon, levelIcon, countryIcon, betIcon, bg;
  Ref<Picture> downloadedAvatar;
  Ref<Label> levelLbl, nameLbl, modeLbl, ruleLbl, betlbl;
  Ref<SceneObject> sending, sentIcon, sentTileEn, sentTileFa;
  Ref<SceneObject> hoursRoot;  // Hidden for a player who has posted no hours.
  Ref<Label> dateFromLbl, dateToLbl, dateFromFaLbl, dateToFaLbl;
  Ref<SceneObject> isAvailableEn, isAvailableFa, isNotAvailableEn, isNotAvailableFa;
  Ref<Button> challengeBtn;
  Color playerColor{}, normalColor{};

 private:
  enum class Stage { plain, sending, sent };

  void ShowStage(Stage stage);
  void ShowHours();
  void Send(const std::shared_ptr<Mode>& mode);
  void OnSent(const ChallengeItem& sent, const std::shared_ptr<Mode>& mode);
  void OnNotSent(const ChallengeItem& sent, bool isTargetGone);
};

}  // namespace lumen
