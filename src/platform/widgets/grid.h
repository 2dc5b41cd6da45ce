#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

// Lays its object's children out in sibling order, when it starts, when its widget is resized and on request.
class Grid : public Component {
 public:
  enum class Arrangement {
    horizontal,
    vertical,
    wrapped,  // rows, each as long as `columns` or the grid's widget allows
    circle,   // clockwise from the top, each child turned to face outwards
  };

  void Reposition();
  void RepositionNextFrame() { pending_ = true; }
  // Lays out now if that is due.
  void Refresh();
  // The bounds of the cells as last laid out, in the grid's own space.
  const Rect& Extent() const { return extent_; }

  Arrangement arrangement = Arrangement::horizontal;
  // 0 takes each child's own size.
  float cellWidth = 0;
  float cellHeight = 0;
  float spacing = 0;
  int columns = 0;
  float radius = 0;
  // Where the cells stand in the grid's widget: (0, 1) is top left, (0.5, 0.5) the middle.
  Vector2 alignment{0, 1};
  // Off, hidden children keep their cells.
  bool skipsInactive = true;
  // Lays out every frame, for short rows whose members come and go or grow with their text.
  bool automatic = false;
  // Rows run from the right, as a right-to-left language reads them. A column or a circle is unchanged.
  bool rightToLeft = false;

 protected:
  void OnLateFrame() override { Refresh(); }

 private:
  struct Cell {
    SceneObject* object;
    Vector2 size;
    Vector2 center;
  };

  std::vector<Cell> Cells() const;
  Vector2 Area() const;
  std::size_t CellsPerRow(const std::vector<Cell>& cells) const;
  void ArrangeInRows(std::vector<Cell>& cells);
  void ArrangeInCircle(const std::vector<Cell>& cells);

  Rect extent_{0, 0, 0, 0};
  Vector2 laidOutArea_{0, 0};
  bool pending_ = true;
};

}  // namespace lumen
