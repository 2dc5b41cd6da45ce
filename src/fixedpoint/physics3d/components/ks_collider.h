#pragma once

#include <optional>
#include <vector>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/physics3d/rigid_body.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class KSMaterial;
class KSRigidBody;
class KSTransform;

// Gives its object a body in the 3D world: a static one, unless a KSRigidBody stands beside it. It needs a
// KSTransform too. Resizing a collider that has a body gives that body the new shape's own mass.
class KSCollider : public Component, public ICollider {
 public:
  // Made now if there is none yet and a 3D world exists; otherwise null.
  Physics3D::RigidBody* Body();
  IBody* SimulatedBody() override { return Body(); }
  // Never makes one.
  Physics3D::RigidBody* ExistingBody() const { return _body.get(); }
  bool IsBodyInitialized() const { return _body != nullptr; }
  // For the world manager: makes a fresh body where the object stands.
  std::shared_ptr<Physics3D::RigidBody> Initialize();

  KSVector ScaledCenter() { return KSVector::Scale(center, lossyScale()); }
  // The body must exist.
  const Physics3D::BBox& bounds() const { return _body->boundingBox; }
  KSRigidBody* attachedRigidbody() const;
  KSTransform* ksTransform() const;

  // These three are read when a body is made.
  bool isTrigger = false;
  KSVector center;
  // The object's own when empty.
  Ref<KSMaterial> ksMaterial;

 protected:
  void OnCreate() override { lossyScale(); }

  virtual std::shared_ptr<const Physics3D::Shape> CreateShape() = 0;
  void Resize();
  // The size of the object's scale, as it was when first needed.
  const KSVector& lossyScale();

  // The body's shape, which a rollback may have changed; null without a body.
  template <class Kind>
  const Kind* ShapeAs() const {
    return _body ? dynamic_cast<const Kind*>(_body->shape.get()) : nullptr;
  }

 private:
  std::shared_ptr<Physics3D::RigidBody> _body;
  std::optional<KSVector> lossyScale_;
};

class KSBoxCollider final : public KSCollider {
 public:
  KSVector size();
  void SetSize(const KSVector& value);

 private:
  std::shared_ptr<const Physics3D::Shape> CreateShape() override;

  KSVector _size = KSVector::one;
};

// Neither this nor the capsule follows the object's scale.
class KSSphereCollider final : public KSCollider {
 public:
  FP radius() const;
  void SetRadius(FP value);

 private:
  std::shared_ptr<const Physics3D::Shape> CreateShape() override;

  FP _radius = FP::Half;
};

class KSCapsuleCollider final : public KSCollider {
 public:
  FP radius() const;
  void SetRadius(FP value) { Reshape(length(), value); }
  FP length() const;
  void SetLength(FP value) { Reshape(value, radius()); }

 private:
  std::shared_ptr<const Physics3D::Shape> CreateShape() override;
  void Reshape(FP newLength, FP newRadius);

  FP _radius = FP::Half;
  FP _length = 1;
};

// Three indices to a triangle, wound so that (second - first) x (third - first) points outward.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

class KSMeshCollider final : public KSCollider {
 public:
  const Mesh& mesh() const { return mesh_; }
  // An existing body keeps its mass.
  void SetMesh(Mesh value);

 private:
  std::shared_ptr<const Physics3D::Shape> CreateShape() override;

  Mesh mesh_;
};

// Ground that reaches from the object's origin to `Size`.
class KSTerrainCollider final : public KSCollider {
 public:
  int Resolution() const { return static_cast<int>(heights.size()); }

  // A square of samples from 0 to 1, as heights[z][x].
  std::vector<std::vector<float>> heights;
  Vector3 Size;

 private:
  std::shared_ptr<const Physics3D::Shape> CreateShape() override;
};

}  // namespace lumen::Keelson
