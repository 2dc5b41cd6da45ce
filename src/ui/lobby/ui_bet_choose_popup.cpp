/*
 * Offers modes as bets on a row of buttons, then starts the confirmed one or hands it over. A
 * press goes from UIMode to the popup, which unmarks the former button and holds the mode until
 * Confirm. Each button works on a copy of its mode.
 */
#include "ui/lobby/ui_bet_choose_popup.h"

#include "config/mode.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_mode_options.h"

namespace lumen {

void UIMode::Init(std::shared_ptr<Mode> offered) {
  mode = std::move(offered);
  Deselect();
  feeLbl->SetText(Velora::Utils::SimpleNumber(mode->fee));
}

void UIMode::Select() {
  buttonSprite->SetSpriteName(selectedSprite);
  betPopup->Select(*this);
}

void UIMode::Deselect() { buttonSprite->SetSpriteName(normalSprite); }

void UIBetChoosePopup::Show(ModeList offered, SelectCallback onChosen) {
  if (offered.empty()) return;
  object().SetActive(true);
  onSelect = std::move(onChosen);
  Initial(std::move(offered));
}

void UIBetChoosePopup::Initial(ModeList offered) {
  modes = std::move(offered);
  // Otherwise Select would return early for the button chosen at the last showing and keep its old
  // mode.
  selectedBtn = nullptr;
  Ref<UIMode> preselected = modeButtons.front();
  for (std::size_t index = 0; index < modeButtons.size(); ++index) {
    const Ref<UIMode>& button = modeButtons[index];
    button->object().SetActive(index < modes.size());
    if (index >= modes.size()) continue;
    button->Init(modes[index]->Copy());
    // The last match wins, so the bets have to come in rising order: with 500 coins and fees of
    // 100, 500 and 1000, it is 100.
    if (button->mode->fee < GameManager::instance->profile->coin) preselected = button;
  }
  preselected->Select();
}

void UIBetChoosePopup::Select(UIMode& modeBtn) {
  // A second press must not reach Deselect, which would undo the sprite that UIMode::Select has
  // just set.
  if (selectedBtn == &modeBtn) return;
  if (selectedBtn) selectedBtn->Deselect();
  selectedBtn = modeBtn;
  selectedMode = modeBtn.mode;
}

void UIBetChoosePopup::Confirm() {
  if (onSelect) {
    onSelect(selectedMode);
    Close();
  } else if (StartMode(selectedMode)) {
    Close();
  }
}

void UIBetChoosePopup::Close() { object().SetActive(false); }

}  // namespace lumen
