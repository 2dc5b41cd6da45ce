/*
 * Flattens a widget tree into a list of what shows, sorted from bottom to top. The walk goes from
 * parent to child, and each object starts from its parent's transform, alpha, clip and order
 * before adding its own. Panels open new layers in the order, and widget depths add up within a
 * layer. The final sort is stable, so entries of equal order stay as the walk met them, parents
 * below children.
 */
#include "platform/widgets/draw_order.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/render/renderer.h"
#include "platform/widgets/hit_area.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/widget.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

constexpr float kFaintestAlpha = 0.002f;

// What a component is to the walk. A class's answer never changes, and asking the language each time costs a
// comparison of class names for every class that the component is not.
enum class Part { other, widget, hitArea, renderer, panel };

Part PartOf(Component* component) {
  static std::unordered_map<const std::type_info*, Part> parts;
  // typeid of the dereferenced pointer gives the object's actual class, so the casts run once per
  // class. For a class that fits several parts, the first match below wins.
  const auto [at, isNew] = parts.try_emplace(&typeid(*component), Part::other);
  if (isNew) {
    at->second = dynamic_cast<Widget*>(component)     ? Part::widget
                 : dynamic_cast<HitArea*>(component)  ? Part::hitArea
                 : dynamic_cast<Renderer*>(component) ? Part::renderer
                 : dynamic_cast<Panel*>(component)    ? Part::panel
                                                      : Part::other;
  }
  return at->second;
}

// Walks a widget tree, handing each object's transform, alpha, clip and order down to its children.
class TreeWalk {
 public:
  // Takes over the caller's vector and empties it, which keeps its memory for the new entries.
  explicit TreeWalk(std::vector<PlacedWidget> into) : list(std::move(into)) { list.clear(); }

  void Visit(const SceneObject& object, const PlacedWidget& parent) {
    // The three part pointers are left null on purpose: copying the parent whole would list its
    // widget again for each child.
    PlacedWidget placed{.toScreen = parent.toScreen * LocalPlane(object),
                        .alpha = parent.alpha,
                        .clip = parent.clip,
                        .order = parent.order};
    const Panel* panel = FindParts(object, placed);
    // Must precede the widget's depth, because a new layer sets depth back to 0.
    if (panel) EnterPanel(*panel, placed);
    if (placed.widget) {
      placed.alpha *= placed.widget->Alpha();
      placed.order.depth += placed.widget->depth;
    }
    // Alpha multiplies down the tree, so the whole branch is left out, hit areas included. Two
    // nested alphas of 0.04 give 0.0016 and end the walk here.
    if (placed.alpha < kFaintestAlpha) return;

    // A hit area alone makes no entry. Listing comes before clipping, so a panel's own widget is
    // not cut by the window that it sets for its children.
    if (placed.widget || placed.renderer) List(placed);
    if (panel && panel->clips && placed.widget) Clip(placed);
    for (const SceneObject* child : object.Children()) {
      if (child->IsActive() && !child->IsBeingDestroyed()) Visit(*child, placed);
    }
  }

  std::vector<PlacedWidget> list;

 private:
  static const Panel* FindParts(const SceneObject& object, PlacedWidget& placed) {
    const Panel* panel = nullptr;
    for (Component* component : object.Components()) {
      const Part part = PartOf(component);
      // Taken before the enabled check: a disabled widget still hands its alpha and depth to its
      // children.
      if (part == Part::widget) {
        placed.widget = static_cast<Widget*>(component);
      } else if (part == Part::other || !component->IsEnabled()) {
        continue;
      } else if (part == Part::hitArea) {
        placed.hitArea = static_cast<HitArea*>(component);
      } else if (part == Part::renderer) {
        placed.renderer = static_cast<Renderer*>(component);
      } else {
        panel = static_cast<Panel*>(component);
      }
    }
    return panel;
  }

  void EnterPanel(const Panel& panel, PlacedWidget& placed) {
    placed.alpha *= panel.alpha;
    if (panel.escapesClipping) placed.clip.reset();
    // A nested panel can rise above the layer around it but not sink below. Inside panel depth 5,
    // a panel of depth 3 stays in that layer and keeps the depth summed so far; one of depth 8
    // starts a new layer.
    const int sortingOrder = std::max(panel.sortingOrder, placed.order.sortingOrder);
    const int depth = std::max(panel.depth, placed.order.panelDepth);
    if (sortingOrder != placed.order.sortingOrder || depth != placed.order.panelDepth) {
      // Numbers follow the walk, so of two new layers with equal sorting order and depth, the one
      // met later draws on top.
      placed.order = {sortingOrder, depth, ++panelCount_, 0};
    }
  }

  void List(const PlacedWidget& placed) {
    PlacedWidget& listed = list.emplace_back(placed);
    // Changes the listed copy alone; the children still inherit the transform and clip from the
    // tree.
    if (placed.widget && placed.widget->coversScreen) {
      placed.widget->SetSize(Widgets::CanvasSize());
      listed.toScreen = Widgets::CanvasToScreen();
      listed.clip.reset();
    }
  }

  static void Clip(PlacedWidget& placed) {
    const Rect window = Bounds(placed.toScreen, placed.widget->LocalRect());
    // Intersecting means that a nested window can narrow the clip but never widen it.
    placed.clip = placed.clip ? placed.clip->Intersection(window) : window;
  }

  int panelCount_ = 0;
};

}  // namespace

void InDrawOrder(const SceneObject& root, std::vector<PlacedWidget>& list) {
  TreeWalk walk{std::move(list)};
  walk.Visit(root, {.toScreen = Widgets::CanvasToScreen()});
  // A list already in order skips the sort, which may allocate a buffer.
  if (!std::ranges::is_sorted(walk.list, {}, &PlacedWidget::order)) {
    std::ranges::stable_sort(walk.list, {}, &PlacedWidget::order);
  }
  list = std::move(walk.list);
}

std::vector<PlacedWidget> InDrawOrder(const SceneObject& root) {
  std::vector<PlacedWidget> list;
  InDrawOrder(root, list);
  return list;
}

}  // namespace lumen
