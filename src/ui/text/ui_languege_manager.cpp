/*
 * Runs the language popup: rows are generated from a list of languages, one is highlighted, and
 * confirming it hands the choice to the localizer, which updates and stores the option. The
 * underline marks the language in use and is refreshed on opening, while the highlight follows the
 * player's selection.
 */
#include "ui/text/ui_languege_manager.h"

#include <algorithm>

#include "config/config.h"
#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/text/localizer.h"

namespace lumen {
namespace {

// The entry that the international stores offer only to players in Iran.
constexpr std::size_t kRegionalEntry = 2;

// With no known store the entry stays visible. The country is lowered before the comparison, so
// "IR" and "ir" both count.
bool HidesRegionalEntry() {
  const Store* store = Services::setting().GetCurrentStore();
  const bool international = store && (store->market == Market::google || store->market == Market::appStore);
  return international && ToLower(GameManager::instance->profile->data.country) != "ir";
}

// The language in use is underlined, as the player's own country is in the country picker.
void UnderlineCurrent(const std::vector<Ref<UILanguegePrefab>>& rows) {
  const Languege current = GameManager::instance->options.languege;
  for (const Ref<UILanguegePrefab>& row : rows) {
    if (row->underline) row->underline->SetActive(row->languege == current);
  }
}

}  // namespace

void UILanguegePrefab::Init(const std::string& text, const std::string& iconName, Languege lan) {
  Show(text, iconName);
  languege = lan;
}

void UILanguegePrefab::Select() {
  if (manager) manager->Select(*this);
}

void UILanguegeManager::Show() {
  // The entry is found by position, so the order of the list passed to `Generate` matters; with
  // fewer than three rows there is nothing to hide.
  if (generated.size() > kRegionalEntry && HidesRegionalEntry()) {
    generated[kRegionalEntry]->object().SetActive(false);
  }
  object().SetActive(true);
  UnderlineCurrent(generated);
  const Languege current = GameManager::instance->options.languege;
  const auto entry = std::ranges::find(generated, current, [](const auto& row) { return row->languege; });
  // A language that has no row leaves the selection as it was.
  if (entry != generated.end()) Select(**entry);
}

void UILanguegeManager::OpenForResult(std::function<void(Languege)> result, std::function<void()> cancel) {
  object().SetActive(true);
  UnderlineCurrent(generated);
  onResult = std::move(result);
  onCancel = std::move(cancel);
}

void UILanguegeManager::Generate(const std::vector<Languege>& list) {
  FillRows(list, [](UILanguegePrefab& entry, Languege lan) {
    // The enumerator's name serves both as the row's text, once capitalised, and as the key of its
    // icon.
    const std::string name = EnumName(lan);
    entry.Init(StringExtentions::ToUpperFirst(name), GameManager::Config().GetCountryIcon(name), lan);
  });
}

void UILanguegeManager::Confirm() {
  const UILanguegePrefab* entry = ChosenRow();
  // With no row chosen the popup stays open and nothing is stored.
  if (!entry) return;
  // The local copy keeps the function alive even if the callback replaces `onResult`. It runs
  // before the localizer switches, so it still sees the old language in the options.
  if (const auto callback = onResult) callback(entry->languege);
  object().SetActive(false);
  Localizer::Instance()->ChangeLaguege(entry->languege, true);
  settingLanguegeLbl->SetText(entry->NameText());
}

}  // namespace lumen
