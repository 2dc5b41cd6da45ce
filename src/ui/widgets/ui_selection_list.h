#pragma once

#include <string>
#include <vector>

#include "config/catalogue_rows.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Sprite;

// Shows one of several choices, which the player steps through.
class UISelectionList : public Component {
 public:
  using Selection = lumen::Selection;

  // Past either end it wraps round when `rotate` is set, and otherwise changes nothing.
  void Select(int position);
  void Next() { Select(index + 1); }
  void Prev() { Select(index - 1); }
  // Ignores case.
  void SelectByTitle(const std::string& title);
  void SelectByValue(int v);

  std::vector<Selection> selections;
  int defaultSelect = 0;
  bool rotate = false;
  Ref<Label> titleLbl;
  Ref<Sprite> icon;  // optional

  // The selected entry's title, count and position.
  std::string value;
  int count = 0;
  int index = 0;

 private:
  void SelectMatch(std::vector<Selection>::const_iterator match);
};

}  // namespace lumen
