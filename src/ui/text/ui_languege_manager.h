#pragma once

#include "session/option.h"
#include "ui/widgets/picker.h"

namespace lumen {

class UILanguegeManager;

// One entry of the language chooser.
class UILanguegePrefab : public PickerRow {
 public:
  void Init(const std::string& text, const std::string& iconName, Languege lan);
  void Select();

  Languege languege = Languege::eng;
  Ref<UILanguegeManager> manager;
};

// The popup in which the player chooses the game's language.
class UILanguegeManager : public Picker<UILanguegePrefab> {
 public:
  // Opens with the present language highlighted.
  void Show();
  void OpenForResult(std::function<void(Languege)> result, std::function<void()> cancel = nullptr);
  void Generate(const std::vector<Languege>& list);
  // Applies and stores the highlighted language.
  void Confirm();

  Ref<Label> settingLanguegeLbl;
  std::function<void(Languege)> onResult;
};

}  // namespace lumen
