// The cue, its effects and its guide lines.

#include "economy/cue.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/render/particles.h"
#include "platform/render/sprites.h"
#include "scenes/table/drop_shadow.h"
#include "scenes/table/table_parts.h"
#include "scenes/table/table_plan.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using namespace table_plan;

constexpr Vector2 kCueSize{15, 0.7f};
constexpr float kTipGap = 0.2f;
constexpr float kLineWidth = 0.07f;
constexpr float kOutlineWidth = 0.13f;
constexpr float kGhostRadius = kBallRadius - kLineWidth / 2;

struct EffectLook {
  const char* cue;
  Color young;
  Color old;
};

constexpr EffectLook kEffects[] = {{"Tempest", Color::Rgb(0xCFE8FF), Color::Rgb(0x2F6BFF, 0)},
                                   {"Orchid", Color::Rgb(0xFFC7F0), Color::Rgb(0xB03FD0, 0)},
                                   {"Viper", Color::Rgb(0xD8FF8A), Color::Rgb(0x169A58, 0)},
                                   {"Phoenix", Color::Rgb(0xFFE16B), Color::Rgb(0xFF6A1F, 0)},
                                   {"Nebula", Color::Rgb(0xA8F0FF), Color::Rgb(0x7A3FF0, 0)},
                                   {"Hell Dragon", Color::Rgb(0xFFB347), Color::Rgb(0xD21F12, 0)}};

// A stroke of the guide: a line that ends at its object, or the ghost ball's ring around it.
class GuideStroke : public Renderer {
 public:
  enum class Shape {
    aimLine,    // From the cue ball to the ghost ball's rim.
    afterLine,  // From the rim of a ball, which moves along with this end.
    ring,
    barredRing
  };

  void Draw(Canvas& canvas) override {
    const Vector2 head = DrawnPoint({});
    if (shape == Shape::ring || shape == Shape::barredRing) return DrawRing(canvas, head);

    const Vector2 lag = shape == Shape::afterLine ? head - transform().Position().XY() : Vector2{};
    const Vector2 root = start->transform().Position().XY() + lag;
    const float headGap = shape == Shape::aimLine ? kBallRadius : 0;
    if (Distance(root, head) <= kBallRadius + headGap) return;
    const Vector2 along = (head - root).Normalized();
    canvas.DrawLine(root + along * kBallRadius, head - along * headGap, width, material->color);
  }

  Shape shape = Shape::ring;
  Ref<SceneObject> start;
  float width = kLineWidth;

 private:
  void DrawRing(Canvas& canvas, Vector2 centre) const {
    canvas.StrokeCircle(centre, kGhostRadius, width, material->color);
    const Vector2 bar = DirectionAt(45) * kGhostRadius;
    if (shape == Shape::barredRing) canvas.DrawLine(centre - bar, centre + bar, width, material->color);
  }
};

// Shows the guide whenever the cue shows. It cannot be the cue's child, which would carry it along as the cue
// is pulled back.
class GuideSwitch : public Component {
 public:
  Ref<SceneObject> guide;

 protected:
  void OnEnable() override { guide->SetActive(true); }
  void OnDisable() override {
    if (guide) guide->SetActive(false);
  }
};

void AddOutlinedStroke(SceneObject& head, GuideStroke::Shape shape, SceneObject* start,
                       const std::shared_ptr<Material>& color, const PlayerController& controller) {
  for (const bool isOutline : {true, false}) {
    auto& stroke = head.Add<GuideStroke>();
    stroke.shape = shape;
    stroke.start = start;
    stroke.material = isOutline ? controller.blackMats.front() : color;
    stroke.width = isOutline ? kOutlineWidth : kLineWidth;
    stroke.sortingOrder = isOutline ? kGuideOutlineOrder : kGuideOrder;
    stroke.glides = true;
    stroke.longestGlide = 1;
  }
}

SceneObject& AddGuide(SceneObject& table, PlayerController& controller) {
  using Shape = GuideStroke::Shape;
  const auto line = Material::Create();
  controller.trajectoriesMat = {line};
  controller.blackMats = {Material::Create(Color::kBlack)};
  controller.aimHeadAllowMat = Material::Create();
  controller.aimHeadNotAllowMat = Material::Create(Color::kRed);
  controller.outlineColor = Color::Rgb(0x06302E);
  controller.noAllowColor = Color::Rgb(0xFF5A4D);

  SceneObject& guide = AddPart(table, "Guide", {}, kSceneryLayer);
  SceneObject& root = AddPart(guide, "Aim root", kBreakSpot, kSceneryLayer);
  SceneObject& head = guide.AddChild("Aim head");
  controller.aimRoot = root;
  controller.aimHead = head;
  controller.aimHeadModel = head.AddChild("Aim line");
  controller.aimAllowObject = head.AddChild("Allowed");
  controller.aimNotAllowObject = head.AddChild("Not allowed");
  controller.aimNotAllowObject->SetActive(false);
  AddOutlinedStroke(*controller.aimHeadModel, Shape::aimLine, &root, line, controller);
  AddOutlinedStroke(*controller.aimAllowObject, Shape::ring, nullptr, controller.aimHeadAllowMat, controller);
  AddOutlinedStroke(*controller.aimNotAllowObject, Shape::barredRing, nullptr, controller.aimHeadNotAllowMat,
                    controller);

  controller.aimReflectModel = head.AddChild("Cue ball's path");
  controller.aimReflectRoot = controller.aimReflectModel->AddChild("Root");
  controller.aimReflectHead = controller.aimReflectRoot->AddChild("Head");
  AddOutlinedStroke(*controller.aimReflectHead, Shape::afterLine, controller.aimReflectRoot.get(), line,
                    controller);

  controller.aimTargetReflectModel = guide.AddChild("Object ball's path");
  controller.aimTargetReflectRoot = controller.aimTargetReflectModel->AddChild("Root");
  controller.aimTargetReflectHead = controller.aimTargetReflectRoot->AddChild("Head");
  AddOutlinedStroke(*controller.aimTargetReflectHead, Shape::afterLine, controller.aimTargetReflectRoot.get(),
                    line, controller);
  return guide;
}

void ShapeAsCue(SpriteRenderer& sprite, int order) {
  sprite.size = kCueSize;
  sprite.pivot = {1 + (kBallRadius + kTipGap) / kCueSize.x, 0.5f};
  sprite.sortingOrder = order;
  sprite.glides = true;
}

Cue& AddCueModel(SceneObject& cue) {
  SceneObject& model = cue.AddChild("Cue model");
  auto& dresser = model.Add<Cue>();
  dresser.defaultTexture = Sprites::Find("cue_beginner");

  SceneObject& mesh = model.AddChild("Stick");
  auto& stick = mesh.Add<SpriteRenderer>();
  stick.material = Material::Create(Color::kWhite, dresser.defaultTexture);
  ShapeAsCue(stick, kCueOrder);
  dresser.meshRenderer = stick;

  auto& shadow = mesh.Add<DropShadow>();
  shadow.caster = stick;
  shadow.tint = Color::kBlack.WithAlpha(0.28f);
  shadow.offset = {0.2f, -0.42f};
  ShapeAsCue(shadow, kCueShadowOrder);
  return dresser;
}

// Sparks that stream back along the shaft. The controller scales them with the power.
Particles& AddEffect(SceneObject& model, const EffectLook& look) {
  SceneObject& object = AddPart(model, look.cue, {-3, 0, 0}, kSceneryLayer);
  object.SetActive(false);
  auto& sparks = object.Add<Particles>();
  sparks.rate = 70;
  sparks.area = {4, 0.3f, 0};
  sparks.direction = {-1, 0, 0};
  sparks.spreadDegrees = 12;
  sparks.speed = {3, 8};
  sparks.lifetime = {0.4f, 0.9f};
  sparks.size = {0.4f, 0.9f};
  sparks.endSizeFactor = 0.3f;
  sparks.startColor = look.young;
  sparks.endColor = look.old;
  sparks.additive = true;
  sparks.sortingOrder = kOverlayOrder;
  return sparks;
}

}  // namespace

int ParticleSystemsOfTable() { return static_cast<int>(std::size(kEffects)); }

void BuildCue(SceneObject& table, TableScene& scene) {
  PlayerController& controller = *scene.controller;
  SceneObject& cue = AddPart(table, "Cue", kBreakSpot, kSceneryLayer);
  controller.cue = cue.Add<Keelson::KSTransform2D>();
  controller.cueStartRotation = 0;
  controller.cuePositionModifier = 3.5f;
  cue.Add<GuideSwitch>().guide = AddGuide(table, controller);

  scene.cueModel = AddCueModel(cue);
  controller.cueMat = scene.cueModel->meshRenderer->material;
  for (const EffectLook& look : kEffects)
    scene.cueEffects.push_back({look.cue, AddEffect(scene.cueModel->object(), look)});
}

}  // namespace lumen
