#include "fixedpoint/physics2d/toolkit/diagnostics.h"

#include <algorithm>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/joint.h"
#include "fixedpoint/physics2d/shape.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {
namespace {

// Counts the nodes that it passes. Heights fall on the way down, so even a damaged tree ends the walk.
bool IsSound(const DynamicTree& tree, int id, int parent, int& count) {
  const TreeNode& node = tree._nodes[id];
  ++count;
  if (node.ParentOrNext != parent) return false;
  if (node.IsLeaf()) return node.Height == 0;
  const TreeNode& first = tree._nodes.at(node.Child1);
  const TreeNode& second = tree._nodes.at(node.Child2);
  const AABB both = AABB::Combine(first.AABB, second.AABB);
  return node.Height == 1 + std::max(first.Height, second.Height) && node.AABB.Contains(both) &&
         both.Contains(node.AABB) && IsSound(tree, node.Child1, id, count) &&
         IsSound(tree, node.Child2, id, count);
}

}  // namespace

void DebugViewBase::DrawFixture(const Fixture& fixture) {
  const Shape& shape = *fixture.Shape;
  const Transform& pose = fixture.Body->GetTransform();
  for (int child = 0; child < shape.ChildCount(); ++child) {
    if (Shows(DebugViewFlags::AABB))
      DrawPolygon(shape.ComputeAABB(pose, child).Vertices(), DebugViewFlags::AABB);
    if (!Shows(DebugViewFlags::Shape)) continue;
    Vertices points;
    for (const KSVector2 point : shape.ChildPoints(child)) points.push_back(MathUtils::Mul(pose, point));
    if (shape.ShapeType == ShapeType::Circle) {
      DrawCircle(points[0], shape.Radius(), DebugViewFlags::Shape);
    } else if (shape.ShapeType == ShapeType::Polygon) {
      DrawPolygon(points, DebugViewFlags::Shape);
    } else {
      DrawSegment(points[0], points[1], DebugViewFlags::Shape);
    }
  }
}

void DebugViewBase::DrawContacts(const Body& body) {
  for (const ContactEdge* edge = body.ContactList; edge; edge = edge->Next) {
    const Contact& contact = *edge->Contact;
    if (!contact.IsTouching || contact.FixtureA->Body != &body) continue;
    for (int i = 0; i < contact.Manifold.PointCount; ++i) {
      DrawPoint(contact.GetWorldManifold().Points[i], DebugViewFlags::ContactPoints);
    }
  }
}

void DebugViewBase::Draw(const World& world) {
  for (const Body* body : world.BodyList) {
    for (const Fixture* fixture : body->FixtureList) DrawFixture(*fixture);
    if (Shows(DebugViewFlags::CenterOfMass)) DrawPoint(body->WorldCenter(), DebugViewFlags::CenterOfMass);
    if (Shows(DebugViewFlags::ContactPoints)) DrawContacts(*body);
  }
  for (const auto& joint : world.JointList) {
    if (Shows(DebugViewFlags::Joint) && joint->BodyB) {
      DrawSegment(joint->BodyA->Position(), joint->BodyB->Position(), DebugViewFlags::Joint);
    }
  }
}

bool TreeDiagnostics::Validate(const DynamicTree& tree) {
  int used = 0;
  if (tree._root != DynamicTree::NullNode && !IsSound(tree, tree._root, DynamicTree::NullNode, used))
    return false;
  int slots = used;
  for (int id = tree._freeList; id != DynamicTree::NullNode && slots <= std::ssize(tree._nodes); ++slots) {
    id = tree._nodes[id].ParentOrNext;
  }
  return used == tree._nodeCount && slots == std::ssize(tree._nodes);
}

int TreeDiagnostics::MaxBalance(const DynamicTree& tree) {
  int worst = 0;
  for (const TreeNode& node : tree._nodes) {
    if (node.Height <= 0) continue;
    worst = std::max(worst, std::abs(tree._nodes[node.Child1].Height - tree._nodes[node.Child2].Height));
  }
  return worst;
}

FP TreeDiagnostics::AreaRatio(const DynamicTree& tree) {
  if (tree._root == DynamicTree::NullNode) return 0;
  FP total;
  for (const TreeNode& node : tree._nodes) {
    if (node.Height >= 0) total += node.AABB.Perimeter();
  }
  return total / tree._nodes[tree._root].AABB.Perimeter();
}

}  // namespace lumen::Keelson::Physics2D
