/*
 * Treats a polyline as a row of edge shapes. Ray casts and bounding boxes build a temporary edge
 * for the requested child and pass the work to it, while area, mass and point containment are all
 * empty.
 */
#include "fixedpoint/physics2d/chain_shape.h"

#include <stdexcept>

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {

ChainShape::ChainShape(const Physics2D::Vertices& vertices, bool createLoop)
    : Shape(ShapeType::Chain, Settings::PolygonRadius, 0), Vertices(vertices) {
  if (vertices.Count() < 2) throw std::invalid_argument("A chain needs at least two vertices");
  // For points a, b, c, d the chain stores a, b, c, d, a, giving four edges. The vertex before the
  // first a is then d and the one after the last a is b, so the seam has neighbours like any other
  // joint.
  if (createLoop) {
    Vertices.push_back(vertices.front());
    SetPrevVertex(vertices.back());
    SetNextVertex(vertices[1]);
  }
}

void ChainShape::SetPrevVertex(KSVector2 value) {
  _prevVertex = value;
  _hasPrevVertex = true;
}

void ChainShape::SetNextVertex(KSVector2 value) {
  _nextVertex = value;
  _hasNextVertex = true;
}

// The index must lie in 0 to ChildCount() - 1. An inner edge takes its neighbours from the list;
// the end edges use the set outer vertices, which also keeps index - 1 and index + 2 within the
// list.
EdgeShape ChainShape::GetChildEdge(int index) const {
  const bool first = index == 0, last = index + 1 == ChildCount();
  EdgeShape edge(Vertices[index], Vertices[index + 1]);
  edge._radius = _radius;
  edge.HasVertex0 = !first || _hasPrevVertex;
  edge.Vertex0 = first ? _prevVertex : Vertices[index - 1];
  edge.HasVertex3 = !last || _hasNextVertex;
  edge.Vertex3 = last ? _nextVertex : Vertices[index + 2];
  return edge;
}

std::unique_ptr<Shape> ChainShape::Clone() const { return std::make_unique<ChainShape>(*this); }

bool ChainShape::TestPoint(const Transform&, KSVector2) const { return false; }

std::optional<RayCastOutput> ChainShape::RayCast(const RayCastInput& input, const Transform& xf,
                                                 int childIndex) const {
  return GetChildEdge(childIndex).RayCast(input, xf, 0);
}

AABB ChainShape::ComputeAABB(const Transform& xf, int childIndex) const {
  return GetChildEdge(childIndex).ComputeAABB(xf, 0);
}

void ChainShape::ComputeProperties() { MassData = {}; }

SubmergedArea ChainShape::ComputeSubmergedArea(KSVector2, FP, const Transform&) const { return {}; }

bool ChainShape::CompareTo(const Shape& other) const {
  const auto* chain = dynamic_cast<const ChainShape*>(&other);
  return chain && Vertices == chain->Vertices && _prevVertex == chain->_prevVertex &&
         _nextVertex == chain->_nextVertex;
}

}  // namespace lumen::Keelson::Physics2D
