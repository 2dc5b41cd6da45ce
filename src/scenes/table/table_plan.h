#pragma once

#include <array>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"

// The table's measurements, from which both its colliders and its picture are made. The unit is a ball's
// diameter, the origin is the middle of the cloth, and the rack stands towards +x.
namespace lumen::table_plan {

inline constexpr float kBallRadius = 0.5f;
inline constexpr int kBallCount = 16;

// Between the cushions' noses.
inline constexpr Rect kBed = Rect::Around({}, {36, 18});
inline constexpr float kCushionDepth = 0.6f;
inline constexpr float kRailWidth = 1.25f;
inline constexpr Rect kCloth = kBed.Grown(kCushionDepth);
inline constexpr Rect kOutline = kCloth.Grown(kRailWidth);

inline constexpr float kHeadString = kBed.x / 2;
inline constexpr Vector2 kBreakSpot{kHeadString - 1, 0};
inline constexpr Vector2 kFootSpot{-kHeadString, 0};

struct Pocket {
  Vector2 centre;
  float radius;

  // A ball that touches a disc of this radius has its centre just over the hole.
  constexpr float SensorRadius() const { return radius - kBallRadius - 0.05f; }
};

// In the order of the pocket call: the top row from the left, then the bottom row from the left.
inline constexpr std::array<Pocket, 6> kPockets{{{{-18.3f, 9.3f}, 1.03f},
                                                 {{0, 9.7f}, 0.92f},
                                                 {{18.3f, 9.3f}, 1.03f},
                                                 {{-18.3f, -9.3f}, 1.03f},
                                                 {{0, -9.7f}, 0.92f},
                                                 {{18.3f, -9.3f}, 1.03f}}};

// A jaw's back corner, the two ends of the nose, and the other jaw's back corner.
using Cushion = std::array<Vector2, 4>;
std::vector<Cushion> Cushions();

// The step by which a racked ball is moved off its spot at random.
inline constexpr float kRackJitter = 0.002f;
// Where the 8 stands in the triangle, and the 9 in the diamond.
Vector2 RackCentre();
// The fourteen spots around the centre.
std::vector<Vector2> TriangleSpots();
// The seven spots besides the centre and the apex.
std::vector<Vector2> DiamondSpots();

// The return tray lies beside the foot rail and below the cloth. Balls come out from under the rail.
inline constexpr float kTrayDepth = 5;
inline constexpr Rect kTray = Rect::FromCorners({19, -8.55f}, {21.25f, 8.75f});
inline constexpr float kTrayLane = 20.55f;
inline constexpr Vector2 kTrayEntry{18.9f, 8.05f};
// Slot 0 is the lowest.
constexpr Vector2 TraySlot(int slot) { return {kTrayLane, kTray.y + 0.75f + static_cast<float>(slot)}; }

// The main camera shows the table at this scale on the widgets' canvas, whatever the screen's shape.
inline constexpr float kCanvasUnitsPerBall = 27;
inline constexpr Vector2 kViewCentre{10 / kCanvasUnitsPerBall, 46 / kCanvasUnitsPerBall};
// From the middle of the screen, y up: where to put a widget that marks a point of the table.
constexpr Vector2 OnCanvas(Vector2 point) { return (point - kViewCentre) * kCanvasUnitsPerBall; }

// The table's scene layers.
inline constexpr int kSceneryLayer = 8;
inline constexpr int kCueBallLayer = 9;
inline constexpr int kObjectBallLayer = 10;
inline constexpr int kCushionLayer = 11;
inline constexpr int kPocketLayer = 12;
inline constexpr int kMainViewLayer = 13;   // Only the main camera sees it.
inline constexpr int kInsetViewLayer = 14;  // Only the inset sees it.

// Sorting orders, from the floor up.
enum Order {
  kBackdropOrder,
  kTrayOrder,
  kTrayShadowOrder,
  kTrayBallOrder,
  kClothOrder,
  kRailOrder,
  kFittingsOrder,
  kShadowOrder,
  kBallOrder,
  kGuideOutlineOrder,
  kGuideOrder,
  kCueShadowOrder,
  kCueOrder,
  kOverlayOrder
};

}  // namespace lumen::table_plan
