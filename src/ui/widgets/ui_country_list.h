#pragma once

#include "ui/widgets/picker.h"

namespace lumen {

// One row of the shell's country picker.
class UICountryPrefab : public PickerRow {
 public:
  void Init(const std::string& text, const std::string& iconName) { Show(text, iconName); }
  void Select();
};

// The country picker. Its result is the country's name; the player's own country is underlined.
class UICountryList : public Picker<UICountryPrefab> {
 public:
  void OpenForResult(std::function<void(const std::string&)> result, std::function<void()> cancel = nullptr);
  void Generate();
  void Confirm();

  std::function<void(const std::string&)> onResult;
};

}  // namespace lumen
