#pragma once

// What the lists of clubs, members, places and phrases have in common.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/scroll_view.h"

namespace lumen {

class Sprite;

// How long new rows are given to lay themselves out before their list returns to its start.
inline constexpr float kListSettleSeconds = 0.1f;

// The rows of one list. They are made when first needed, and reused.
template <class Row>
struct RowPool {
  void HideAll() const {
    for (const Ref<Row>& row : generated) row->object().SetActive(false);
  }

  // Shows the first hidden row, for the caller to fill.
  Row& ShowNext() {
    for (const Ref<Row>& row : generated) {
      if (row->object().IsActive()) continue;
      row->object().SetActive(true);
      return *row;
    }
    return *generated.emplace_back(Instantiate(prefab, grid->object()));
  }

  // The first shown row that passes the test, or null.
  template <class Test>
  Row* FindShown(Test test) const {
    for (const Ref<Row>& row : generated) {
      if (row->object().IsActive() && test(*row)) return row.get();
    }
    return nullptr;
  }

  void Rewind() const {
    grid->Reposition();
    scroll->ResetPosition();
  }

  Template<Row> prefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<Row>> generated;
};

// A score as rows show it: four digits at most, and abbreviated.
std::string ShortScore(std::int64_t score);
// The badge of the nearest band, since another player's level may lie outside this catalogue.
void ShowLevelBadge(Sprite& badge, int level);
// Shows the icon of that place, counted from 0, and hides the others. False when the place has none.
bool ShowPlaceIcon(const std::vector<Ref<SceneObject>>& icons, std::int64_t place);

}  // namespace lumen
