/*
 * Shows the player's options as switches and applies each change. Filling the page sets the
 * controls to their stored values without saving anything. A toggle goes through one helper that
 * flips the field in the game's live options, plays the switch and saves; the toggles with an
 * effect elsewhere then pass the new value on. The same code serves the lobby page and the table
 * popup, so it tests for the parts the popup lacks before using them.
 */
#include "ui/lobby/ui_settings.h"

#include <algorithm>

#include "device/audio_manager.h"
#include "device/play_games_manager.h"
#include "match/hud.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/host/application.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/text/ui_languege_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

GameManager& Game() { return *GameManager::instance; }

// Gives the option's new value.
bool Flip(bool Option::*option, PlayTween& tween) {
  // A reference to the live options, not a copy: the rest of the game sees the change, and Save
  // stores it with the other fields.
  Option& options = Game().options;
  options.*option = !(options.*option);
  // The direction is taken from the new value and set before playing, since forward stands for on.
  tween.direction = options.*option ? PlayTween::Direction::forward : PlayTween::Direction::reverse;
  tween.Play();
  options.Save();
  return options.*option;
}

// Puts the switch straight into place, unlike Flip, which plays the movement.
void ShowSwitch(PlayTween& tween, bool isOn) { isOn ? tween.JumpToEnd() : tween.Restart(); }

std::string VersionLine() {
  const ServicesSetting& setting = Services::setting();
  const bool isOffline = setting.serverUse == ServicesSetting::ServerType::offline;
  // Offline is tested first, so an offline build reads " Beta.v" even with debug set. An online
  // one reads " debug.v" or " v." before the version.
  const char* build = isOffline ? " Beta.v" : setting.debug ? " debug.v" : " v.";
  return "version: " + EnumName(setting.serverUse) + build + Application::Version();
}

}  // namespace

void UISettings::Initial() {
  Tell(versionLbl, &Label::SetText, VersionLine());
  SetOptions(Game().options);
}

void UISettings::SetOptions(const Option& options) {
  // One button stands for the pair: where it is missing, neither sign-in button is touched.
  if (playGamesLoginBtn) ShowSignedIn(Game().googlePlay->IsSignedIn());
  ShowSensitivity(options);
  ShowSwitch(*soundTween, options.sound);
  ShowSwitch(*musicTween, options.music);
  ShowSwitch(*vibrationTween, options.vibration);
  ShowSwitch(*tapToAimTween, options.tapToAim);
  ShowSwitch(*draggingCamera, options.draggingCamera);
  ShowSwitch(*rulerToggleBtnTween, options.ruler);
  // Shown without inversion: this switch is on while chats are disabled.
  ShowSwitch(*allowChatTween, options.disableIngameChats);
  // The label also stands for the language manager, which ShowLanguage reads without a test of its
  // own.
  if (languegeLbl) ShowLanguage(options);
  // The rows are laid out first, so that the scroll is reset against their final places.
  grid->Reposition();
  scroll->ResetPosition();
}

void UISettings::ShowSensitivity(const Option& options) {
  // The three icons act as one choice: the current value gets "btn2" and the other two "btn", so
  // setting a new value also clears the old mark.
  const auto mark = [&options](Sprite& icon, CueSensitivity value) {
    icon.SetSpriteName(options.cueSensitivity == value ? "btn2" : "btn");
  };
  mark(*cueSensSlowIcon, CueSensitivity::slow);
  mark(*cueSensNormIcon, CueSensitivity::normal);
  mark(*cueSensFastIcon, CueSensitivity::fast);
}

void UISettings::ShowLanguage(const Option& options) {
  const auto& entries = languegeManager->generated;
  const auto entry =
      std::ranges::find(entries, options.languege, [](const auto& row) { return row->languege; });
  // With no row for the stored language, or no rows generated yet, the label keeps its text.
  if (entry != entries.end()) languegeLbl->SetText((*entry)->NameText());
}

void UISettings::ShowSignedIn(bool isSignedIn) {
  Activate(playGamesLoginBtn, !isSignedIn);
  Activate(playGamesSignoutBtn, isSignedIn);
}

void UISettings::ToggleTapToAim() { Flip(&Option::tapToAim, *tapToAimTween); }

void UISettings::ToggleDraggingCamera() { Flip(&Option::draggingCamera, *draggingCamera); }

void UISettings::ToggleEnableChats() { Flip(&Option::disableIngameChats, *allowChatTween); }

void UISettings::ToggleEnableRuler() {
  const bool isOn = Flip(&Option::ruler, *rulerToggleBtnTween);
  // The option is stored either way, but the ruler comes up at once only on the player's own turn.
  UIManager::instance->hud->SetActivateRuler(isOn && Game().IsMyTrun());
}

// Pausing is the opposite of the option: sound switched on gives SetPaused(false).
void UISettings::ToggleSound() { Audio::SetPaused(!Flip(&Option::sound, *soundTween)); }

void UISettings::ToggleMusic() {
  AudioManager::instance->musicPlayer->SetEnabled(Flip(&Option::music, *musicTween));
}

void UISettings::ToggleVibration() { Flip(&Option::vibration, *vibrationTween); }

void UISettings::SetCueSensitivity(int value) {
  Option& options = Game().options;
  // The number is cast as it stands, so the caller must keep to the three values of the enum.
  options.cueSensitivity = static_cast<CueSensitivity>(value);
  options.Save();
  ShowSensitivity(options);
}

void UISettings::PlayGamesLogin() {
  Game().googlePlay->Login(WhileAlive(this, [this](const std::optional<std::string>& id) {
    // A sign-in that brings no id changes nothing, and the sign-in button stays.
    if (!id) return;
    Velora::Social::SetGoogleID(*id);
    Game().IsLoggedinWithGoogle = true;
    Game().profile->google_id = *id;
    ShowSignedIn(true);
    // Saved last, once the profile holds the new id.
    Game().Save("games sign-in");
  }));
}

void UISettings::PlayGamesSignOut() {
  Velora::Social::SetGoogleID("");
  ShowSignedIn(false);
}

void UISettings::ShowPrivacyPolicy() { Application::OpenUrl(Services::setting().privacyPolicyUrl); }

void UISettings::ShowCredits() { Application::OpenUrl(ServicesSetting::Get<std::string>("siteUrl")); }

}  // namespace lumen
