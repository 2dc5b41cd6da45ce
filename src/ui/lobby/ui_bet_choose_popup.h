#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Sprite;
class UIBetChoosePopup;
struct Mode;

// One bet of the chooser. Each bet is a mode of its own.
class UIMode : public Component {
 public:
  void Init(std::shared_ptr<Mode> offered);
  void Select();
  void Deselect();

  std::shared_ptr<Mode> mode;
  Ref<Sprite> buttonSprite;
  Ref<Label> feeLbl;
  Ref<UIBetChoosePopup> betPopup;
  std::string normalSprite, selectedSprite;
};

// Lets the player choose the stake of a 9-ball match from a fixed row of buttons.
class UIBetChoosePopup : public Component {
 public:
  using ModeList = std::vector<std::shared_ptr<Mode>>;
  using SelectCallback = std::function<void(const std::shared_ptr<Mode>&)>;

  // With a callback, confirming hands the mode over in place of starting it. Without modes it stays closed.
  void Show(ModeList offered, SelectCallback onChosen = {});
  // Fills the row and preselects the highest bet that leaves the player some coins.
  void Initial(ModeList offered);
  void Select(UIMode& modeBtn);
  void Confirm();
  void Close();

  std::vector<Ref<UIMode>> modeButtons;
  ModeList modes;
  std::shared_ptr<Mode> selectedMode;
  Ref<UIMode> selectedBtn;
  SelectCallback onSelect;
};

}  // namespace lumen
