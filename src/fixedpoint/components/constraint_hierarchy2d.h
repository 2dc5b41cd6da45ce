#pragma once

#include "fixedpoint/physics2d/body.h"

namespace lumen::Keelson {

// Ties a child collider's body to its parent's. The 2D world records it but does not run it.
class ConstraintHierarchy2D final : public IBodyConstraint {
 public:
  ConstraintHierarchy2D(Physics2D::Body& parent, Physics2D::Body& child, KSVector2 childOffset)
      : parent_(parent), child_(child), childOffset_(childOffset) {}

  void PostStep() override {
    child_.SetTransformIgnoreContacts(parent_.Position() + childOffset_, child_.Rotation());
  }

 private:
  Physics2D::Body& parent_;
  Physics2D::Body& child_;
  KSVector2 childOffset_;
};

}  // namespace lumen::Keelson
