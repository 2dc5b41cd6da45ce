#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "ui/ui_state.h"

// The rows of the shell's tables, which the scene fills. `UIManager` has them under the same names.
namespace lumen {

class Label;
class Particles;
class Picture;
class SceneObject;
class Sprite;
class Widget;
struct Avatar;

// The widgets that a page shows and hides. Several rows may name one page; they apply in order.
struct UIPage {
  struct SubPage {
    bool useAlpha = false;  // Fades the widget in place of switching its object.
    Ref<Widget> target{};
  };

  std::string name{};
  UIState type = UIState::mainmenu;
  bool closeAll = false;
  std::vector<SubPage> enableList{};
  std::vector<SubPage> disableList{};
};

// What a named jump does.
struct UIShortcut {
  using Shortcut = lumen::Shortcut;

  Shortcut state = Shortcut::none;
  float delayToNext = 0;
  std::vector<std::function<void()>> events{};
};

// Where the back key leads after a button was pressed; `none` makes it do nothing.
struct BackOrder {
  std::string name{};
  Ref<SceneObject> button{};
  Shortcut goTo = Shortcut::none;
};

// One player's card on the versus and result screens.
struct MatchfindingInfo {
  void Init(const std::shared_ptr<Avatar>& playerAvatar, const std::string& name, int bet);

  Ref<SceneObject> betRoot{};
  Ref<Particles> betParticle{};
  Ref<Sprite> avatar{};
  Ref<Picture> downloadedAvatar{};
  Ref<Label> nameLbl{};
  Ref<Label> betLbl{};
};

}  // namespace lumen
