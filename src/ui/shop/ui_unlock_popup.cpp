/*
 * Fills a popup with texts, an icon and a confirm button whose sprite and target depend on the
 * flags. Show writes the texts, activates the popup and then passes the button to LeadTo or
 * LeadNowhere, which set its click handler afresh each time.
 */
#include "ui/shop/ui_unlock_popup.h"

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

// Both labels receive the same text and the language decides which one is seen. With shown false,
// both are hidden.
void ShowText(Label& english, Label& persian, const std::string& text, bool shown = true) {
  const bool isFarsi = GameManager::instance->IsFarsi();
  english.SetText(text);
  persian.SetText(text);
  english.object().SetActive(shown && !isFarsi);
  persian.object().SetActive(shown && isFarsi);
}

}  // namespace

void UIUnlockPopup::Show(const std::string& popupTitle, const std::string& title, const std::string& modeName,
                         const std::string& icon, const std::string& notice, const std::string& confirm,
                         bool isGuideline, bool isTournament, bool isNineball, bool isClub) {
  ShowText(*popupTitleLbl, *popupTitleLblFa, popupTitle);
  ShowText(*titleLbl, *titleLblFa, title);
  // The mode name is optional: an empty one hides its two labels.
  ShowText(*modeNameLbl, *modeNameLblFa, modeName, !modeName.empty());
  ShowText(*noticeLbl, *noticeLblFa, notice);
  ShowText(*confirmLbl, *confirmLblFa, confirm);
  middleIcon->SetSpriteName(icon);
  object().SetActive(true);

  if (isGuideline) return LeadTo(UIState::mode_noguidline, noguidelineIcon);
  if (isTournament) return LeadTo(UIState::mode_tournoment, tournamentIcon);
  if (isNineball) return LeadTo(UIState::mode_9ball, nineballIcon);
  if (isClub) return LeadTo(UIState::club, clubIcon);
  LeadNowhere();
}

void UIUnlockPopup::Close() { object().SetActive(false); }

void UIUnlockPopup::LeadTo(UIState page, const std::string& sprite) {
  confirmBtn->SetSprite(sprite);
  // The page is captured by value, because the handler runs long after LeadTo has returned.
  confirmBtn->onClick.Set([this, page] {
    UIManager::instance->Switch(page);
    Close();
  });
}

void UIUnlockPopup::LeadNowhere() {
  // Replaces the confirm text that Show has just written, so it has to run after it.
  ShowText(*confirmLbl, *confirmLblFa, "Close");
  confirmBtn->SetSprite(normalIcon);
  confirmBtn->onClick.Set([this] { Close(); });
}

}  // namespace lumen
