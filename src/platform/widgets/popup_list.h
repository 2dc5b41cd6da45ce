#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/hit_area.h"

namespace lumen {

class Button;
class Grid;
class Label;
class ScrollView;
class Widget;

// A choice among texts, made in a menu that a click drops down. It needs a HitArea on its object.
class PopupList : public Component, public PointerListener {
 public:
  const std::string& Value() const { return value_; }
  // Any text is taken, listed or not. Raises onChange when the value changes.
  void SetValue(std::string value);
  // The value's position among the items, or -1.
  int Index() const;
  void Select(int index);

  void Open();
  void Close();
  bool IsOpen() const;

  void OnClick() override;

  std::vector<std::string> items;
  Ref<Label> label;

  // The menu is a hidden child, sized and put below or above the list on opening. Its rows go into the grid.
  Ref<Widget> menu;
  Ref<ScrollView> scroll;
  Ref<Grid> grid;
  std::function<Button&(const std::string& item, bool chosen)> makeRow;
  int visibleRows = 6;

  Event<> onChange;

 protected:
  void OnDisable() override { Close(); }

 private:
  void FillRows();
  void PlaceMenu();

  std::string value_;
};

}  // namespace lumen
