/*
 * Builds tab buttons from a template under a grid and keeps one entry for each, holding its name,
 * object and action. Adding and renaming share the wiring of the button, and adding and removing
 * lay the grid out again. The highlight is separate from the clicks and is applied by name.
 */
#include "ui/widgets/ui_tab.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"

namespace lumen {
namespace {

void Wire(const UITab::Tab& tab) {
  tab.obj->name = tab.name;
  tab.obj->Get<Button>()->onClick.Set(tab.action);
  tab.obj->Children().front()->Get<Label>()->SetText(tab.name);
}

void SetLook(const UITab::Tab& tab, const std::string& sprite, const Color& tint, int depth) {
  Button& button = *tab.obj->Get<Button>();
  button.SetSprite(sprite);
  button.SetNormalColor(tint);
  button.background->depth = depth;
}

}  // namespace

void UITab::AddTab(const std::string& name, std::function<void()> action) {
  if (Find(name) != tabs.end()) return;
  tabs.push_back({name, Instantiate(tabPrefab, tabGrid->object()).object(), std::move(action)});
  // Wires the stored entry, since `action` has been moved from by now.
  Wire(tabs.back());
  tabGrid->Reposition();
}

void UITab::SetActiveTab(const std::string& name) {
  const Tab* named = nullptr;
  for (const Tab& tab : tabs) {
    // Every tab gets the normal look first, so the earlier active tab needs no tracking.
    SetLook(tab, normalColor, normalBaseColor, normalTabLayer);
    // AddTab compares names exactly, so two may differ only in case; the last of them is then
    // highlighted.
    if (EqualsIgnoreCase(tab.name, name)) named = &tab;
  }
  if (!named) return;
  SetLook(*named, activeTabColor, activeBaseColor, activeTabLayer);
  activeTab = name;
}

void UITab::UpdateTab(const std::string& name, const std::string& newName, std::function<void()> action) {
  const auto tab = Find(name);
  if (tab == tabs.end()) return;
  tab->name = newName;
  tab->action = std::move(action);
  Wire(*tab);
}

void UITab::RemoveTab(const std::string& name) {
  const auto tab = Find(name);
  if (tab == tabs.end()) return;
  // Destroyed before the entry is erased, because the entry holds the reference used to reach it.
  tab->obj->Destroy();
  tabs.erase(tab);
  tabGrid->Reposition();
}

void UITab::OnStart() {
  if (!activeTab.empty()) SetActiveTab(activeTab);
}

std::vector<UITab::Tab>::iterator UITab::Find(const std::string& name) {
  return std::ranges::find(tabs, name, &Tab::name);
}

}  // namespace lumen
