#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

// The popups around the start-up. Each shows and hides its own object.
namespace lumen {

class Label;

// The terms of use. Nothing is sent to the backend until they are accepted.
class UIPrivacyPolicyPopup : public Component {
 public:
  void Show();
  void Close();

  // Its buttons.
  void Accept();
  void OpenPrivacypolicyLink();
  void Quit();

  std::string privacypolicyUrl;
};

// Tells a player that the account is banned.
class UIBanPopup : public Component {
 public:
  // Without a notice the label keeps its text.
  void Show(const std::string& id, const std::string& notice = "");
  // There is no way out of this popup.
  void Close() {}

  Ref<Label> noticeLbl;
  Ref<Label> idLbl;
};

// Asks for a rating in the store.
class RatePopup : public Component {
 public:
  // Only when the current store has a rating page.
  void Show();
  void OpenRatePage();
  void Close();
};

// Marks the login popup, which has no behaviour.
class UILoginPopup : public Component {};

}  // namespace lumen
