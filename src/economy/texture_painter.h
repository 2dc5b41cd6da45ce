#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace lumen {

class Camera;
class Particles;
class Picture;
class Texture;

// One mark on the foil. It reveals at most one cell that it lands on.
class ScratchBrush : public Component, public TriggerListener {
 public:
  void OnOverlapBegin(Collider& other) override;

  Ref<SphereCollider> collider;

 protected:
  void OnPhysicsStep() override;

 private:
  bool hasLanded_ = false;
};

// Rubs the scratch card's foil away under the pointer, and reveals the cells that it passes over.
class TexturePainter : public Component {
 public:
  // Makes the foil whole again.
  void Clear();
  // Ends the dust and the sound of a stroke.
  void Release();

  Ref<Picture> foil;
  std::shared_ptr<Texture> foilTexture;  // The untouched foil; a copy is scratched.
  int scratchLayer = 0;                  // Of the foil's collider.
  LayerMask rayMask = 0;                 // The foil's layer and that of the cells' colliders.
  Template<ScratchBrush> brushCursor;
  Ref<SceneObject> brushContainer;
  float brushSize = 0.5f;  // The scale of a mark, whose collider gives the width of a stroke.
  Ref<Camera> canvasCam, mainCam;
  Ref<Particles> scratchParticle;  // Optional.
  Event<> onPaint;

 protected:
  void OnCreate() override;

 private:
  void Paint(Vector3 pointer);
  void Stamp(Vector3 point);
  void Erase(Vector3 centre, float radius);
  void RaiseDust(Vector3 point);
};

}  // namespace lumen
