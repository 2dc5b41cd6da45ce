#pragma once

#include <string>
#include "platform/scene/component.h"
#include "ui/ui_state.h"

namespace lumen {

class Button;
class Label;
class Sprite;

// Announces that a part of the game has opened, with a button that leads there.
class UIUnlockPopup : public Component {
 public:
  // The texts come in the player's language. The first flag that holds chooses the page; with none the
  // button only closes.
  void Show(const std::string& popupTitle, const std::string& title, const std::string& modeName,
            const std::string& icon, const std::string& notice, const std::string& confirm, bool isGuideline,
            bool isTournament, bool isNineball, bool isClub);
  void Close();

  Ref<Label> popupTitleLbl, titleLbl, modeNameLbl, noticeLbl, confirmLbl;
  Ref<Label> popupTitleLblFa, titleLblFa, modeNameLblFa, noticeLblFa, confirmLblFa;
  Ref<Sprite> middleIcon;
  Ref<Button> confirmBtn;
  std::string normalIcon, noguidelineIcon, tournamentIcon, nineballIcon, clubIcon;  // The button's sprites.

 private:
  void LeadTo(UIState page, const std::string& sprite);
  void LeadNowhere();
};

}  // namespace lumen
