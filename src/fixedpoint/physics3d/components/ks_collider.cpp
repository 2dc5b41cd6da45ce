/*
 * Turns the settings of a collider and its object into a body for the 3D world, and later size or
 * mesh changes into new shapes for that body. Body hands the collider to the manager when there is
 * no body yet; the manager's AddBody calls back into Initialize, and each kind of collider
 * supplies its shape through CreateShape. The setters store a value before they reshape, because
 * CreateShape reads the stored fields. The size getters prefer the shape of the live body.
 */
#include "fixedpoint/physics3d/components/ks_collider.h"

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "fixedpoint/physics3d/components/ks_transform.h"
#include "fixedpoint/physics3d/components/physics_world_manager.h"
#include "fixedpoint/physics3d/multishapes.h"

namespace lumen::Keelson {

using namespace KeelsonExtensions;
using namespace Physics3D;

// The 2D manager has already complained about this collider, and would do so again every frame.
RigidBody* KSCollider::Body() {
  if (!_body && PhysicsManager::instance && PhysicsManager::instance == PhysicsWorldManager::instance) {
    PhysicsManager::instance->AddBody(*this);
  }
  // AddBody fills _body by way of Initialize, so a body made just now is returned here.
  return _body.get();
}

KSRigidBody* KSCollider::attachedRigidbody() const { return object().Get<KSRigidBody>(); }

KSTransform* KSCollider::ksTransform() const { return object().Get<KSTransform>(); }

const KSVector& KSCollider::lossyScale() {
  // Abs lets a mirrored object's scale of -2 count as 2, so that shape sizes do not turn negative.
  if (!lossyScale_) lossyScale_ = ToKSVector(Abs(transform().WorldScale()));
  return *lossyScale_;
}

std::shared_ptr<RigidBody> KSCollider::Initialize() {
  auto body = std::make_shared<RigidBody>(CreateShape());
  if (const KSMaterial* material = ksMaterial ? ksMaterial.get() : object().Get<KSMaterial>()) {
    body->material = {material->dynamicFriction, material->friction, material->restitution};
  }
  body->isColliderOnly = isTrigger;

  if (_body) {
    // One that succeeds a body of a dropped world stands where that one had come to.
    body->SetPosition(_body->position);
    body->SetOrientation(_body->orientation);
  } else {
    // The stored pose is the object's, while a body's position is its centre, hence the offset.
    // The old body's position above already includes it.
    Ref(ksTransform())->PlaceBody(*body, ScaledCenter());
  }

  if (KSRigidBody* rigidBody = attachedRigidbody()) {
    rigidBody->Configure(*body);
  } else {
    body->affectedByGravity = false;
    body->SetIsStatic(true);
  }
  // Replaced only at the end, since the old body's pose is read above.
  return _body = body;
}

void KSCollider::Resize() {
  // Without a body the new value just waits in its field for the next CreateShape.
  if (_body) _body->Resize(CreateShape());
}

KSVector KSBoxCollider::size() {
  const auto* box = ShapeAs<BoxShape>();
  const KSVector& scale = lossyScale();
  // Undoes the scaling in CreateShape: a _size.x of 2 at scale 3 makes a box 6 wide, read back as
  // 6 / 3 = 2.
  return box ? KSVector(box->size.x / scale.x, box->size.y / scale.y, box->size.z / scale.z) : _size;
}

void KSBoxCollider::SetSize(const KSVector& value) {
  _size = value;
  Resize();
}

std::shared_ptr<const Shape> KSBoxCollider::CreateShape() {
  return std::make_shared<BoxShape>(KSVector::Scale(_size, lossyScale()));
}

FP KSSphereCollider::radius() const {
  return ShapeAs<SphereShape>() ? ShapeAs<SphereShape>()->radius : _radius;
}

void KSSphereCollider::SetRadius(FP value) {
  _radius = value;
  Resize();
}

std::shared_ptr<const Shape> KSSphereCollider::CreateShape() {
  return std::make_shared<SphereShape>(_radius);
}

FP KSCapsuleCollider::radius() const {
  return ShapeAs<CapsuleShape>() ? ShapeAs<CapsuleShape>()->radius : _radius;
}

FP KSCapsuleCollider::length() const {
  return ShapeAs<CapsuleShape>() ? ShapeAs<CapsuleShape>()->length : _length;
}

void KSCapsuleCollider::Reshape(FP newLength, FP newRadius) {
  _length = newLength;
  _radius = newRadius;
  Resize();
}

std::shared_ptr<const Shape> KSCapsuleCollider::CreateShape() {
  return std::make_shared<CapsuleShape>(_length, _radius);
}

void KSMeshCollider::SetMesh(Mesh value) {
  mesh_ = std::move(value);
  // SetShape rather than Resize, which would replace the mass with the new shape's own.
  if (RigidBody* body = ExistingBody()) body->SetShape(CreateShape());
}

// The engine's triangles face into the solid, so the winding is reversed.
std::shared_ptr<const Shape> KSMeshCollider::CreateShape() {
  std::vector<KSVector> vertices;
  for (const Vector3 vertex : mesh_.vertices)
    vertices.push_back(KSVector::Scale(ToKSVector(vertex), lossyScale()));
  std::vector<TriangleVertexIndices> indices;
  // An incomplete triangle at the end is dropped: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < mesh_.triangles.size(); i += 3) {
    indices.push_back({mesh_.triangles[i + 2], mesh_.triangles[i + 1], mesh_.triangles[i]});
  }
  return std::make_shared<TriangleMeshShape>(Octree(std::move(vertices), std::move(indices)));
}

std::shared_ptr<const Shape> KSTerrainCollider::CreateShape() {
  std::vector<std::vector<FP>> byX(Resolution());
  for (const std::vector<float>& row : heights) {
    // Turns rows along x into columns along z: heights[2][5] ends up as byX[5][2]. A row shorter
    // than the number of rows makes at() throw.
    for (int x = 0; x < Resolution(); ++x) byX[x].push_back(FP(row.at(x)) * FP(Size.y));
  }
  // There is one cell fewer than samples: 3 samples over a Size.x of 10 make 2 cells of 5.
  const auto cells = static_cast<float>(Resolution() - 1);
  return std::make_shared<TerrainShape>(std::move(byX), Size.x / cells, Size.z / cells);
}

}  // namespace lumen::Keelson
