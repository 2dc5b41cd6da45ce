/*
 * Measures the children as cells, arranges the cells and moves the children to them. Refresh runs
 * in each late frame and calls Reposition when a layout is due. Rows and columns are first laid
 * out from the top left corner of a block, which Reposition then aligns within the widget's area;
 * a circle places its children directly.
 */
#include "platform/widgets/grid.h"

#include <algorithm>
#include <span>

#include "platform/widgets/widget.h"

namespace lumen {
namespace {

// Sizes are sums of floats; a row that fits exactly must not lose its last cell to rounding.
constexpr float kFitTolerance = 0.01f;

}  // namespace

void Grid::Refresh() {
  if (pending_ || automatic || Area() != laidOutArea_) Reposition();
}

void Grid::Reposition() {
  pending_ = false;
  // Set before arranging, since CellsPerRow reads the width from it. Refresh later compares
  // against it to notice a resize.
  laidOutArea_ = Area();
  std::vector<Cell> cells = Cells();
  if (arrangement == Arrangement::circle) return ArrangeInCircle(cells);

  ArrangeInRows(cells);
  const Vector2 slack = laidOutArea_ - extent_.Size();
  // Alignment shares out the free space around the middle. An area of 100 by 50 with a block of 60
  // by 20 leaves 40 by 30; alignment (0, 1) puts the block's centre at (-20, 15), so its left edge
  // is at -50 and its top at 25.
  extent_ = Rect::Around(Scale(alignment - Vector2{0.5f, 0.5f}, slack), extent_.Size());
  const Vector2 topLeft{extent_.x, extent_.Max().y};
  for (const Cell& cell : cells) {
    Transform& placed = cell.object->transform();
    placed.SetLocalPosition({topLeft + cell.center, placed.LocalPosition().z});
  }
}

std::vector<Grid::Cell> Grid::Cells() const {
  std::vector<Cell> cells;
  for (SceneObject* child : object().Children()) {
    if (child->IsBeingDestroyed() || (skipsInactive && !child->IsActive())) continue;
    auto* widget = child->Get<Widget>();
    if (widget) widget->RefreshAnchor();
    const Vector2 own = widget ? widget->Size() : Vector2{};
    cells.push_back({child, {cellWidth > 0 ? cellWidth : own.x, cellHeight > 0 ? cellHeight : own.y}, {}});
  }
  return cells;
}

Vector2 Grid::Area() const {
  const auto* widget = object().Get<Widget>();
  return widget ? widget->Size() : Vector2{};
}

std::size_t Grid::CellsPerRow(const std::vector<Cell>& cells) const {
  if (arrangement == Arrangement::vertical || cells.empty()) return 1;
  if (arrangement == Arrangement::horizontal) return cells.size();
  if (columns > 0) return columns;
  // A row of n cells has n - 1 gaps; adding one spacing to the width gives each cell a gap of its
  // own. Width 100, cell 30 and spacing 5 make 105.01 / 35, so 3 cells. The first cell's width
  // stands for all.
  const float fitting = (laidOutArea_.x + spacing + kFitTolerance) / (cells.front().size.x + spacing);
  // At least 1, or the loop over rows would never advance.
  return static_cast<std::size_t>(Clamp(fitting, 1, static_cast<float>(cells.size())));
}

// Leaves the centres relative to the top left corner of the block, and the block's size in the extent.
void Grid::ArrangeInRows(std::vector<Cell>& cells) {
  const std::size_t perRow = CellsPerRow(cells);
  Vector2 block;
  for (std::size_t first = 0; first < cells.size(); first += perRow) {
    const std::span row = std::span(cells).subspan(first, std::min(perRow, cells.size() - first));
    const float height = std::ranges::max(row, {}, [](const Cell& cell) { return cell.size.y; }).size.y;
    const float top = first == 0 ? 0 : block.y + spacing;
    float left = 0;
    for (Cell& cell : row) {
      // Cells are centred on the height of the tallest in their row. Y points up, so rows go down
      // into negative values.
      cell.center = {left + cell.size.x / 2, -top - height / 2};
      left += cell.size.x + spacing;
    }
    // By now left is one spacing past the last cell.
    block = {std::max(block.x, left - spacing), top + height};
  }
  if (arrangement == Arrangement::vertical) {
    // Narrower cells shift within the column: at alignment 0.5, a cell of 20 in a block of 60
    // moves right by 20.
    for (Cell& cell : cells) cell.center.x += (block.x - cell.size.x) * alignment.x;
  } else if (rightToLeft) {
    // Mirrors across the whole block, so a short last row ends up against the right edge.
    for (Cell& cell : cells) cell.center.x = block.x - cell.center.x;
  }
  extent_ = Rect::Around({}, block);
}

void Grid::ArrangeInCircle(const std::vector<Cell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Negative turns run clockwise. Four cells get 0, -90, -180 and -270, which puts them at the
    // top, right, bottom and left.
    const float turn = -360.0f * static_cast<float>(i) / static_cast<float>(cells.size());
    cells[i].object->transform().SetLocalPosition(DirectionAt(90 + turn) * radius);
    cells[i].object->transform().SetLocalEulerAngles({0, 0, turn});
  }
  extent_ = Rect::Around({}, {2 * radius, 2 * radius});
}

}  // namespace lumen
