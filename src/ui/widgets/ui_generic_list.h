#pragma once

#include <any>

#include "ui/widgets/picker.h"

namespace lumen {

class UIGenericList;

// One row of the league picker.
class UIGenericPrefab : public PickerRow {
 public:
  void Init(const std::string& text, const std::string& iconName, std::any payload);
  void Select();

  std::any data;
  // The shell's league picker when empty.
  Ref<UIGenericList> manager;
};

// The league picker. Its result holds a `League`.
class UIGenericList : public Picker<UIGenericPrefab> {
 public:
  void OpenForResult(std::function<void(const std::any&)> result, std::function<void()> cancel = nullptr);
  void Generate();
  void Confirm();

  std::function<void(const std::any&)> onResult;
};

// A picker without rows: the scene's own controls tell it what was chosen.
class UIGenericListPopup : public Component {
 public:
  void Select(std::string name) { selected = std::move(name); }
  void Select(int index) { selected = index; }
  void Select(float value) { selected = value; }

  void OpenForResult(std::function<void(const std::any&)> result, std::function<void()> cancel = nullptr);
  void Confirm();
  void Close();

  std::any selected;
  std::function<void(const std::any&)> onResult;
  std::function<void()> onCancel;
};

}  // namespace lumen
