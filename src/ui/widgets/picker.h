#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/scroll_view.h"
#include "servicelib/mono_extentions.h"

namespace lumen {

class Label;
class Sprite;

// One row of a popup in which the player picks an entry.
class PickerRow : public Component {
 public:
  void SetHighlighted(bool highlighted);
  // The name as it was given, unshaped.
  std::string NameText() const;

  Ref<Label> name;
  Ref<SceneObject> bg;  // shown while the row is selected
  Ref<SceneObject> underline;
  Ref<Sprite> icon;

 protected:
  void Show(const std::string& text, const std::string& iconName);
};

// What the language, league and country pickers share. The choice survives closing and refilling.
template <class Row>
class Picker : public Component {
 public:
  void Select(Row& row) {
    if (lastSelect) lastSelect->SetHighlighted(false);
    selected = lastSelect = row;
    row.SetHighlighted(true);
  }

  void Close() {
    if (const auto callback = onCancel) callback();
    object().SetActive(false);
  }

  Template<Row> prefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<Row>> generated;
  Ref<Row> selected;
  Ref<Row> lastSelect;
  std::function<void()> onCancel;

 protected:
  // Shows one row for each entry, reusing the rows made so far.
  template <class Entries, class Fill>
  void FillRows(const Entries& entries, Fill fill) {
    for (const Ref<Row>& row : generated) row->object().SetActive(false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i == generated.size()) generated.emplace_back(Instantiate(prefab, grid->object()));
      fill(*generated[i], entries[i]);
      generated[i]->object().SetActive(true);
    }
    grid->Reposition();
    MonoExtentions::Wait(this, kScrollResetDelay, [this] { scroll->ResetPosition(); });
  }

  // The selected row, or else the first; null when there is no row.
  Row* ChosenRow() {
    if (!selected && !generated.empty()) selected = generated.front();
    return selected.get();
  }

 private:
  static constexpr float kScrollResetDelay = 0.1f;
};

}  // namespace lumen
