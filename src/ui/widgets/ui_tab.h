#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/scene.h"

namespace lumen {

class Button;
class Grid;

// A bar of tabs. A click only runs the tab's action; it is for the action to call SetActiveTab.
class UITab : public Component {
 public:
  struct Tab {
    std::string name;
    Ref<SceneObject> obj;
    std::function<void()> action;
  };

  // Does nothing when a tab has exactly this name.
  void AddTab(const std::string& name, std::function<void()> action);
  // Ignores the name's case, and does not run the tab's action.
  void SetActiveTab(const std::string& name);
  void UpdateTab(const std::string& name, const std::string& newName, std::function<void()> action);
  void RemoveTab(const std::string& name);

  std::string activeTab;
  std::vector<Tab> tabs;
  Ref<Grid> tabGrid;
  // A button on a sprite, with a label as its first child.
  Template<Button> tabPrefab;
  // The two "colours" are sprite names.
  std::string activeTabColor;
  Color activeBaseColor = Color::kWhite;
  int activeTabLayer = 0;
  std::string normalColor;
  Color normalBaseColor = Color::kWhite;
  int normalTabLayer = 0;

 protected:
  void OnStart() override;

 private:
  std::vector<Tab>::iterator Find(const std::string& name);
};

}  // namespace lumen
