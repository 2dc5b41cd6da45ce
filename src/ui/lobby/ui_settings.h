#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Button;
class Grid;
class Label;
class PlayTween;
class ScrollView;
class Sprite;
class UILanguegeManager;
struct Option;

// The player's options, as a page of the lobby or a popup at the table. Each change is applied and stored at
// once.
class UISettings : public Component {
 public:
  // Fills the controls; it does not open anything.
  void Initial();
  void SetOptions(const Option& options);

  void ToggleTapToAim();
  void ToggleDraggingCamera();
  void ToggleEnableChats();
  void ToggleEnableRuler();
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  // 0 is slow, 1 normal and 2 fast.
  void SetCueSensitivity(int value);

  void PlayGamesLogin();
  // The profile keeps its id until the next sign-in.
  void PlayGamesSignOut();
  void ShowPrivacyPolicy();
  void ShowCredits();

  Ref<Sprite> cueSensSlowIcon, cueSensNormIcon, cueSensFastIcon;
  // Forward is on. The last one is on while chats are disabled.
  Ref<PlayTween> soundTween, musicTween, vibrationTween, tapToAimTween, draggingCamera, rulerToggleBtnTween,
      allowChatTween;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;

  // The popup at the table has none of these.
  Ref<Button> playGamesLoginBtn, playGamesSignoutBtn;
  Ref<Label> versionLbl, languegeLbl;
  Ref<UILanguegeManager> languegeManager;

 private:
  void ShowSensitivity(const Option& options);
  void ShowLanguage(const Option& options);
  void ShowSignedIn(bool isSignedIn);
};

}  // namespace lumen
