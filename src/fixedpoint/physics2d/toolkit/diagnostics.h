#pragma once

#include <span>

#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

enum class DebugViewFlags { Shape = 1, Joint = 2, AABB = 4, CenterOfMass = 8, ContactPoints = 16 };

// Walks a world and hands its parts, in world coordinates, to whatever can draw them.
class DebugViewBase {
 public:
  virtual ~DebugViewBase() = default;

  void AppendFlags(DebugViewFlags flag) { flags_ |= static_cast<int>(flag); }
  void RemoveFlags(DebugViewFlags flag) { flags_ &= ~static_cast<int>(flag); }
  void Draw(const World& world);

 protected:
  // `part` says what is being drawn, for choosing a colour.
  virtual void DrawPolygon(const Vertices& outline, DebugViewFlags part) = 0;
  virtual void DrawCircle(KSVector2 center, FP radius, DebugViewFlags part) = 0;
  virtual void DrawSegment(KSVector2 start, KSVector2 end, DebugViewFlags part) = 0;
  virtual void DrawPoint(KSVector2 point, DebugViewFlags part) = 0;

 private:
  bool Shows(DebugViewFlags flag) const { return (flags_ & static_cast<int>(flag)) != 0; }
  void DrawFixture(const Fixture& fixture);
  void DrawContacts(const Body& body);

  int flags_ = static_cast<int>(DebugViewFlags::Shape);
};

// The health of a broad phase's tree.
namespace TreeDiagnostics {

// Whether every link, height and box is right, and every slot either in the tree or free.
bool Validate(const DynamicTree& tree);
// The largest difference in height between two siblings.
int MaxBalance(const DynamicTree& tree);
// The perimeters of all nodes over that of the root. The lower, the less a query visits.
FP AreaRatio(const DynamicTree& tree);

}  // namespace TreeDiagnostics
}  // namespace lumen::Keelson::Physics2D
