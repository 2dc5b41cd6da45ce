/*
 * Offers two pickers that answer with a `std::any`: one builds a row for each configured league,
 * the other is told its choice by controls in the scene. Both store the callbacks on opening, call
 * the result on Confirm and then hide their object.
 */
#include "ui/widgets/ui_generic_list.h"

#include "config/config.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

void UIGenericPrefab::Init(const std::string& text, const std::string& iconName, std::any payload) {
  Show(text, iconName);
  data = std::move(payload);
}

void UIGenericPrefab::Select() {
  (manager ? manager : UIManager::instance->selectLeaguePopup)->Select(*this);
}

void UIGenericList::OpenForResult(std::function<void(const std::any&)> result, std::function<void()> cancel) {
  object().SetActive(true);
  Generate();
  onResult = std::move(result);
  onCancel = std::move(cancel);
}

void UIGenericList::Generate() {
  // The whole league travels as the row's payload, so Confirm can return it without a lookup.
  FillRows(GameManager::Config().leagues,
           [](UIGenericPrefab& row, const League& league) { row.Init(league.name, league.icon, league); });
}

void UIGenericList::Confirm() {
  const UIGenericPrefab* row = ChosenRow();
  if (const auto callback = onResult; callback && row) callback(row->data);
  object().SetActive(false);
}

void UIGenericListPopup::OpenForResult(std::function<void(const std::any&)> result,
                                       std::function<void()> cancel) {
  object().SetActive(true);
  onResult = std::move(result);
  onCancel = std::move(cancel);
}

void UIGenericListPopup::Confirm() {
  // Called even when nothing was selected, with an empty `any`. Otherwise it holds a string, an
  // int or a float, depending on the Select that was used.
  if (const auto callback = onResult) callback(selected);
  object().SetActive(false);
}

void UIGenericListPopup::Close() {
  if (const auto callback = onCancel) callback();
  object().SetActive(false);
}

}  // namespace lumen
