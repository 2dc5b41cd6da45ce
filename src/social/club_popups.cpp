/*
 * Runs the popup for editing a club and the picker for its logo. The picker fills its list from
 * the config, and a tap on a logo selects it, reports its sprite name to whoever opened the picker
 * and closes it. The edit popup shows a club's values but keeps no draft of its own: a chosen logo
 * goes into the club screen's `newClub`, which must be set before the popup is used.
 */
#include "social/club_popups.h"

#include "config/config.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_input.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_selection_list.h"

namespace lumen {

void UIEditClubPopup::Init(const ClubData& club) {
  const Config& config = GameManager::Config();
  object().SetActive(true);
  clubNameInput->SetValue(club.name);
  clubDescriptionInput->SetValue(club.description);
  clubStatus->SelectByTitle(club.status);
  clubScoreRequired->selections = config.createClubScoreRequiredments;
  clubScoreRequired->SelectByValue(club.scoreRequired);
  // Runs after both selections, because each title is the translated text of the chosen value.
  for (const auto& choice : {clubStatus, clubScoreRequired})
    choice->titleLbl->SetText(ClubText(choice->value));
  clubLocationLbl->SetText(config.GetCountryName(club.location));
  clubLogo->SetSpriteName(club.LogoIcon.value_or(""));
  clubIdLbl->SetText(club.id);
}

void UIEditClubPopup::SetClubLogo() {
  UIManager::instance->clubSelectLogoPopup->OpenForResult(WhileAlive(this, [this](const std::string& logo) {
    // The choice reaches the backend only when UIClub::EditClub sends `newClub`.
    UIManager::instance->club->newClub->LogoIcon = logo;
    clubLogo->SetSpriteName(logo);
  }));
}

void UIClubLogoPrefab::Init(const std::string& logo) {
  object().name = logo;
  icon->SetSpriteName(logo);
}

void UIClubLogoPrefab::Select() {
  UIClubSelectLogo& picker = *UIManager::instance->clubSelectLogoPopup;
  // Select must come first, since Confirm reads the picker's selection.
  picker.Select(*this);
  picker.Confirm();
}

void UIClubSelectLogo::OpenForResult(std::function<void(const std::string&)> result,
                                     std::function<void()> cancel) {
  object().SetActive(true);
  logos.HideAll();
  for (const std::string& logo : GameManager::Config().clubIcons) logos.ShowNext().Init(logo);
  logos.grid->Reposition();
  // The rewind waits a moment, so that it acts on the list after Reposition has laid it out.
  MonoExtentions::Wait(this, kListSettleSeconds, [this] { logos.Rewind(); });
  // Replaces the callbacks of an earlier opening without running them.
  onResult = std::move(result);
  onCancel = std::move(cancel);
}

void UIClubSelectLogo::Confirm() {
  // Calls a copy, so a callback that opens the picker again does not destroy the function while it
  // runs. With nothing selected the popup just closes.
  if (const auto callback = onResult; callback && selected) callback(selected->icon->SpriteName());
  object().SetActive(false);
}

// The only path that runs `onCancel`; Confirm never does.
void UIClubSelectLogo::Close() {
  if (const auto callback = onCancel) callback();
  object().SetActive(false);
}

}  // namespace lumen
