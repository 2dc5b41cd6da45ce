/*
 * Fills a picker with the configured countries and hands the chosen one's name to whoever opened
 * it. A row reports itself to the shell's popup, and Confirm later passes the choice on.
 */
#include "ui/widgets/ui_country_list.h"

#include "config/config.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

void UICountryPrefab::Select() { UIManager::instance->selectCountryPopup->Select(*this); }

void UICountryList::OpenForResult(std::function<void(const std::string&)> result,
                                  std::function<void()> cancel) {
  object().SetActive(true);
  Generate();
  onResult = std::move(result);
  onCancel = std::move(cancel);
}

void UICountryList::Generate() {
  FillRows(GameManager::Config().countries, [](UICountryPrefab& row, const Country& country) {
    row.Init(country.name, country.icon);
    if (const Ref<GameManager> game = GameManager::instance) {
      row.underline->SetActive(country.name == game->profile->data.country);
    }
  });
}

void UICountryList::Confirm() {
  const UICountryPrefab* row = ChosenRow();
  // Calls a copy, so a callback that replaces `onResult` does not destroy the function being run.
  // Without a chosen row the list just closes.
  if (const auto callback = onResult; callback && row) callback(row->NameText());
  object().SetActive(false);
}

}  // namespace lumen
