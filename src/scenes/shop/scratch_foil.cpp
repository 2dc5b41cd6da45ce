/*
 * Builds the layer that is rubbed off a scratch card, and the spots below it that stand for the
 * cells. BuildScratchFoil stretches a picture over the card, lays a trigger plate of the same size
 * on it and hands the painter its marks, dust and camera. The foil's plate and the cells' plates
 * lie on two different layers, and the painter's ray mask takes in both. The spots start disabled,
 * so a cell has no active collider until its spot is enabled.
 */
#include "scenes/shop/scratch_foil.h"

#include "economy/texture_painter.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/widget_root.h"
#include "table/helpers/input_samplers.h"

namespace lumen {
namespace {

constexpr int kFoilLayer = 16;
constexpr int kCellLayer = 17;
constexpr float kMarkRadius = 52;  // Before the painter's brush size.
constexpr float kCameraDistance = 100;

// The depth of 1 gives a ray along z a solid to enter. As a trigger, the plate reports contact but
// pushes nothing away.
BoxCollider& AddPlate(SceneObject& parent, int layer, Vector2 size) {
  SceneObject& plate = parent.AddChild("Collider");
  plate.layer = layer;
  auto& collider = plate.Add<BoxCollider>();
  collider.size = {size.x, size.y, 1};
  collider.isTrigger = true;
  return collider;
}

// Draws nothing: it turns the pointer's position into canvas units, in which the card stands.
Camera& AddCanvasCamera() {
  SceneObject& object = Scene::Add("Scratch camera");
  object.transform().SetLocalPosition({0, 0, -kCameraDistance});
  auto& camera = object.Add<Camera>();
  // The orthographic size is half of the visible height, so half the canvas in both directions
  // makes one world unit equal one canvas unit.
  camera.orthographicSize = Widgets::kCanvasHeight / 2;
  camera.minHalfWidth = Widgets::kCanvasWidth / 2;
  camera.SetEnabled(false);
  return camera;
}

ScratchBrush& MakeMark(SceneObject& parent) {
  SceneObject& mark = parent.AddChild("Mark");
  auto& brush = mark.Add<ScratchBrush>();
  brush.collider = mark.Add<SphereCollider>();
  brush.collider->radius = kMarkRadius;
  brush.collider->isTrigger = true;
  return brush;
}

// The painter turns it to face along the stroke; the flakes fly off behind.
Particles& AddDust(SceneObject& parent) {
  auto& dust = parent.AddChild("Dust").Add<Particles>();
  dust.playOnEnable = false;
  // Flakes already in the air stay on their own course while the brush moves on.
  dust.followsObject = false;
  dust.rate = 60;
  dust.direction = {0, 0, -1};
  dust.spreadDegrees = 50;
  dust.speed = {60, 180};
  dust.lifetime = {0.25f, 0.5f};
  dust.size = {4, 9};
  dust.gravity = {0, -500};
  dust.startColor = {0.85f, 0.88f, 0.93f, 1};
  return dust;
}

}  // namespace

TexturePainter& BuildScratchFoil(Widget& card, std::shared_ptr<Texture> foil) {
  SceneObject& object = card.object().AddChild("Foil");
  auto& picture = object.Add<Picture>();
  picture.SetPlace(Fill());
  picture.keepAspect = false;
  // The card's size is read once, here, so the card must have its final size before the foil is
  // built.
  AddPlate(object, kFoilLayer, card.Size());
  object.Add<MouseSampeling>();

  auto& painter = object.Add<TexturePainter>();
  painter.foil = picture;
  painter.foilTexture = std::move(foil);
  painter.scratchLayer = kFoilLayer;
  painter.rayMask = MaskOf(kFoilLayer) | MaskOf(kCellLayer);
  painter.brushCursor = MakeMark;
  painter.brushContainer = object.AddChild("Marks");
  painter.mainCam = painter.canvasCam = AddCanvasCamera();
  painter.scratchParticle = AddDust(object);
  return painter;
}

BoxCollider& AddScratchSpot(SceneObject& cell, Vector2 size) {
  BoxCollider& spot = AddPlate(cell, kCellLayer, size);
  spot.SetEnabled(false);
  return spot;
}

}  // namespace lumen
