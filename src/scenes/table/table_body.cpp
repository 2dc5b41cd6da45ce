// What the balls and the guide line run into, and the places where balls are put.

#include <fmt/core.h>

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/navigation_plane.h"
#include "scenes/table/table_parts.h"
#include "scenes/table/table_plan.h"
#include "scenes/table/tuning.h"
#include "table/ball.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using namespace table_plan;
using Keelson::KSTransform2D;

// A ball has dropped out of sight at this depth.
constexpr float kPocketDepth = 2.2f;
// Keeps a ball that is put back clear of the cushions and the pockets.
constexpr float kPlacingMargin = 0.7f;
// The bodies of potted balls stand in a row well outside every view.
constexpr Vector2 kFirstParkingPlace{-24, -60};
constexpr Vector2 kParkingStep{3, 0};

void AddFixedBody(SceneObject& object, Keelson::FP bounce) {
  object.Add<KSTransform2D>();
  auto& material = object.Add<Keelson::KSMaterial>();
  material.friction = material.dynamicFriction = 0;
  material.restitution = bounce;
}

void AddCushion(SceneObject& table, size_t index, const Cushion& corners) {
  const Vector2 middle = (corners[1] + corners[2]) / 2;
  std::vector<Vector2> outline;
  for (const Vector2 corner : corners) outline.push_back(corner - middle);

  SceneObject& cushion = AddPart(table, fmt::format("Cushion {}", index), middle, kCushionLayer);
  cushion.tag = "bound";
  AddFixedBody(cushion, table_tuning::kCushionBounce);
  cushion.Add<Keelson::KSPolygonCollider2D>().enginePolygonCollider = outline;
  cushion.Add<PrismCollider>().outline = outline;
}

void AddZone(SceneObject& object, std::string tag, float radius) {
  object.tag = std::move(tag);
  auto& zone = object.Add<SphereCollider>();
  zone.radius = radius;
  zone.isTrigger = true;
}

// Steers a potted ball to the middle of its hole.
void AddFunnel(SceneObject& pocket, float radius) {
  constexpr float kFunnelTop = -1;
  constexpr float kFunnelDepth = 3.6f;
  auto& funnel =
      AddPart(pocket, "Funnel", {0, 0, kFunnelTop + kFunnelDepth / 2}, kPocketLayer).Add<FunnelCollider>();
  funnel.mouthRadius = radius + 0.75f;
  funnel.throatRadius = kBallRadius + 0.1f;
  funnel.depth = kFunnelDepth;
}

// One floor catches the balls of all six pockets. It ends above the tray, and no fall crosses it in one step.
void AddHole(SceneObject& table) {
  SceneObject& hole = AddPart(table, "Hole", {0, 0, kPocketDepth + 1}, kPocketLayer);
  hole.tag = "hole";
  auto& floor = hole.Add<BoxCollider>();
  floor.size = {kOutline.Size() * 2, 1};
  floor.isTrigger = true;
}

SceneObject& AddPocket(SceneObject& table, size_t index, const Pocket& plan) {
  SceneObject& pocket = AddPart(table, fmt::format("Pokect {}", index), plan.centre, kPocketLayer);
  pocket.tag = "pocket";
  AddFixedBody(pocket, 0);
  auto& sensor = pocket.Add<Keelson::KSCircleCollider2D>();
  sensor.SetRadius(plan.SensorRadius());
  sensor.isTrigger = true;
  // Ends the guide line where the cue ball would drop.
  AddZone(AddPart(pocket, "Bumper", {}, kCushionLayer), "bumper", plan.SensorRadius());
  AddFunnel(pocket, plan.radius);
  return pocket;
}

KSTransform2D& AddSpot(SceneObject& spots, std::string name, Vector2 position) {
  return AddPart(spots, std::move(name), position, kSceneryLayer).Add<KSTransform2D>();
}

void AddSpots(SceneObject& spots, PlayerController& controller) {
  controller.cueballStartPos = AddSpot(spots, "Break spot", kBreakSpot);
  controller.eightballStartPos = AddSpot(spots, "Rack centre", RackCentre());
  controller.oneballStartPos = AddSpot(spots, "Rack apex", kFootSpot);
  controller.randomStartPositionsScale = {kRackJitter, kRackJitter};
  controller.eightPos = {kFootSpot.x, kFootSpot.y};
  for (const Vector2 spot : TriangleSpots())
    controller.ballStartPositions.emplace_back(AddSpot(spots, "Triangle spot", spot));
  for (const Vector2 spot : DiamondSpots())
    controller.nineBallStartPositions.emplace_back(AddSpot(spots, "Diamond spot", spot));
  for (int number = 0; number < kBallCount; ++number) {
    controller.outKsPoses.emplace_back(
        AddSpot(spots, "Parking place", kFirstParkingPlace + kParkingStep * static_cast<float>(number)));
  }
}

}  // namespace

void BuildTableBody(SceneObject& table, PlayerController& controller) {
  const std::vector<Cushion> cushions = Cushions();
  for (size_t i = 0; i < cushions.size(); ++i) AddCushion(table, i, cushions[i]);
  for (size_t i = 0; i < kPockets.size(); ++i)
    controller.pockets.emplace_back(AddPocket(table, i, kPockets[i]));
  AddHole(table);
  AddSpots(table.AddChild("Spots"), controller);
  table.AddChild("Free cloth").Add<NavigationPlane>().area = kBed.Grown(-kPlacingMargin);
}

std::vector<Ref<SceneObject>> BuildTray(SceneObject& table, PlayerController& controller) {
  SceneObject& tray = AddPart(table, "Tray", {0, 0, kTrayDepth}, kPocketLayer);
  const auto addPoint = [&](const char* name, Vector2 position) -> SceneObject& {
    return AddPart(tray, name, position, kPocketLayer);
  };
  SceneObject& entry = addPoint("Tray entry", kTrayEntry);
  // A ball leaves this zone when there is room behind it for the next.
  AddZone(entry, "hole_out", kBallRadius + 0.05f);
  controller.holderStartPos = entry;
  for (int slot = 0; slot < kBallCount; ++slot)
    controller.outRow.push_back({.pos = addPoint("Tray slot", TraySlot(slot)), .ball = nullptr});

  // A roll stops for a frame at each point. The first two lie inside the zone, so that however slow the
  // frames are, a physics step sees the ball there before it leaves.
  constexpr float kBend = 0.4f;
  return {addPoint("Tray path", kTrayEntry + Vector2{0.2f, 0}),
          addPoint("Tray path", kTrayEntry + Vector2{0.4f, 0}),
          addPoint("Tray path", {kTrayLane - kBend, kTrayEntry.y}),
          addPoint("Tray path", {kTrayLane, kTrayEntry.y - kBend}), addPoint("Tray path", TraySlot(0))};
}

}  // namespace lumen
